#pragma once
// Small helpers every game class uses on labels, statics and the sound gate.
#include "engine/AudioSource.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "game/core/LabelNames.hpp"

#include <optional>
#include <string>

namespace game {

using engine::labelIs;
using engine::labelText;
using engine::setActive;
using engine::setColor;
using engine::setInteractable;
using engine::setLabel;
using engine::setTextColor;

// A string static that may never have been set reads as the empty text.
using UnsetString = std::optional<std::string>;
inline std::string textOf(const UnsetString& value) {
    return value.value_or(std::string());
}

// The sound gate: a one-shot plays on `source` only while "SoundText" reads "1".
inline void playGated(engine::AudioSource* source, const engine::AudioClip& clip,
                      const engine::Object* soundText) {
    if (source != nullptr && labelIs(soundText, "1")) {
        source->playOneShot(clip);
    }
}

} // namespace game
