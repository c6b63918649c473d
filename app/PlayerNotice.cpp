/*
 * Puts two kinds of bad news before the player: a start that failed, and a crash of the run
 * before. Both build one text and show it in a message window, the crash notice only for a
 * windowed run. tellLastCrashAndWatch needs an open log, and ends by arming the crash report for
 * the current run.
 */
#include "app/PlayerNotice.hpp"
#include "app/Paths.hpp"

#include "engine/CrashReport.hpp"
#include "engine/Log.hpp"
#include "engine/desktop/MessageWindow.hpp"

#include <filesystem>

namespace app {

void tellStartFailure(const std::string& cause, const std::string& logFile) {
    std::string text = "Hover Rider could not start: ";
    text += cause;
    std::error_code missing;
    // An empty path means that no log was opened, as when runProgram finds no content.
    if (!logFile.empty() && std::filesystem::is_regular_file(logFile, missing)) {
        text += "\n\nThe log of this start is in ";
        text += logFile;
    } else {
        text += "\n\nNo log could be written.";
    }
    engine::desktop::showMessageWindow(engine::desktop::MessageKind::error,
                                       "Hover Rider could not start", text);
}

void tellLastCrashAndWatch(const Paths& paths, engine::Log& log, bool windowed) {
    // The last run's report is looked up before installCrashReport is given the same path.
    if (std::optional<std::string> report = engine::untoldCrashReport(paths.crashReport())) {
        std::string text = "The last run crashed; its crash report is ";
        text += *report;
        log.write(text);
        if (windowed) {
            engine::desktop::showMessageWindow(
                engine::desktop::MessageKind::information, "Hover Rider crashed last time",
                text + "\n\nThe report holds the end of that run's log and where it stopped.");
        }
    }
    // Whole paths: the report names its log for someone reading it from anywhere.
    std::error_code error;
    std::filesystem::path logFile = std::filesystem::absolute(paths.logFile(), error);
    std::filesystem::path report = std::filesystem::absolute(paths.crashReport(), error);
    engine::installCrashReport(report.string(), logFile.string(),
                               std::string("hoverboard ") + HOVERBOARD_VERSION);
}

} // namespace app
