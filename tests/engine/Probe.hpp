#pragma once
// A component that records what the engine does to it, for the platform-rule tests.
#include "engine/Component.hpp"
#include "engine/Object.hpp"

#include <string>
#include <vector>

namespace probe {

class ProbeScript : public engine::Component {
  public:
    static inline std::vector<std::string> events;
    static inline int Score = 100;
    static inline int ticks = 0;
    void Awake() override { record("awake"); }
    void Update() override { record("update"); }
    void FixedUpdate() override { record("step"); }
    void OnTriggerEnter(engine::Object& other) override { record("contact " + other.name()); }
    void OnDestroy() override { record("destroy"); }

    void Mark() { record("mark"); }
    void Hide() { object().setActive(false); }
    void Show() { object().setActive(true); }
    void ShowLater() { invoke("Show", 1.0); }
    void MarkLater() { invoke("Mark", 0.5); }
    void Win() {
        loadScene(3);
        Score = 100; // after the request: must hold in the next scene
    }
    void StartTicking() { startRoutine("Tick"); }
    void StopTicking() { stopRoutine("Tick"); }
    bool Tick() {
        ++ticks;
        return true;
    }
    static void Free() { events.push_back("free"); }

    void record(const std::string& what) { events.push_back(what + " " + object().name()); }
};

int count(const std::string& event);

} // namespace probe
