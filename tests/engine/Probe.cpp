/*
 * Makes ProbeScript known to the engine by name and counts exact matches in its shared event
 * record, such as "mark A". The names given here must equal the strings that ProbeScript passes to
 * invoke, startRoutine and stopRoutine.
 */
#include "Probe.hpp"

#include "engine/Registry.hpp"

#include <algorithm>

namespace probe {
int count(const std::string& event) {
    return static_cast<int>(
        std::count(ProbeScript::events.begin(), ProbeScript::events.end(), event));
}
} // namespace probe

using probe::ProbeScript;
REGISTER_COMPONENT(ProbeScript) {
    c.operation("Mark", &ProbeScript::Mark);
    c.operation("Hide", &ProbeScript::Hide);
    c.operation("Show", &ProbeScript::Show);
    c.operation("ShowLater", &ProbeScript::ShowLater);
    c.operation("MarkLater", &ProbeScript::MarkLater);
    c.operation("Win", &ProbeScript::Win);
    c.operation("StartTicking", &ProbeScript::StartTicking);
    c.operation("StopTicking", &ProbeScript::StopTicking);
    c.staticOperation("Free", &ProbeScript::Free);
    c.routine("Tick", 0.5, &ProbeScript::Tick);
    c.staticField("Score", &ProbeScript::Score, 100);
    // Both statics outlive a scene and go back to these values on a reset.
    c.launchValue(&ProbeScript::events, {});
    c.launchValue(&ProbeScript::ticks, 0);
}
