#pragma once
// A message in a window of its own (SDL's), for a player who started the program from the
// desktop and has no terminal to read it in. With HOVERBOARD_MESSAGE_WINDOW=record:FILE
// the message is appended to FILE instead of shown, which is how tests read it; with
// HOVERBOARD_MESSAGE_WINDOW=never nothing is shown.
#include <string>

namespace engine::desktop {

enum class MessageKind { error, information };

// Whether the program was started from a terminal: its input and its errors both are one.
bool startedFromTerminal();

// Shows the message and waits until the player closes it, when the program was not
// started from a terminal. False when nothing was shown (a terminal, no display).
bool showMessageWindow(MessageKind kind, const std::string& title, const std::string& text);

} // namespace engine::desktop
