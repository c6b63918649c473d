#pragma once
// A canvas that keeps the texts drawn on it, to check what an overlay shows.
#include "engine/Renderer.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace support {

struct RecordingCanvas : engine::Canvas {
    std::vector<std::string> texts;
    void fillRect(const engine::Box&, engine::Color) override {}
    void drawSprite(const std::string&, const engine::Box&, engine::Color) override {}
    void drawText(const std::string& text, engine::Vec2, double, engine::TextAlign,
                  engine::Color) override {
        texts.push_back(text);
    }
    bool shows(const std::string& text) const {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

} // namespace support
