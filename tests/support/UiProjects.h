// Descriptions of small window and dialog projects for the animation-project writer, with the
// names the UI framework looks for: the window labels "open", "opened", "close", "closed";
// button parts whose child animation carries "normal", "tap", "disable", "active" and a part
// "_hit_area". Header-only: the tests that use it link the writer themselves.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct UiButtonLayout {
    std::string part;
    // Centre of the button in the window's space (origin at the window's centre).
    float x = 0;
    float y = 0;
};

struct UiWindowLayout {
    std::string pack = "anm_window";
    std::string animation = "window";
    // Size and colour of the window's body, drawn centred on the window.
    int width = 600;
    int height = 400;
    int rgb[3] = { 40, 90, 200 };
    int fps = 30;
    int frames = 20;
    // Labels in frame order; the default is the full open / close set.
    std::vector<std::pair<std::string, int>> labels
        = { { "open", 0 }, { "opened", 5 }, { "close", 10 }, { "closed", 15 } };
    std::vector<UiButtonLayout> buttons;
};

inline std::string uiWindowProject(const UiWindowLayout& entry)
{
    // Images are named by their colour, so that two projects of one folder never share a file.
    const std::string body = entry.pack + "_body_" + std::to_string(entry.rgb[0]) + "_" + std::to_string(entry.rgb[1])
        + "_" + std::to_string(entry.rgb[2]);
    std::string j = R"({"cellMaps": [)";
    j += R"({"name": ")" + body + R"(", "image": ")" + body + R"(.png", "wrap": 0, "filter": 0,
        "shape": {"width": 16, "height": 16, "color": [)"
        + std::to_string(entry.rgb[0]) + "," + std::to_string(entry.rgb[1]) + "," + std::to_string(entry.rgb[2])
        + R"(, 255]}, "cells": [{"name": "body", "x": 0, "y": 0, "w": 16, "h": 16}]},)";
    j += R"({"name": ")" + entry.pack + R"(_btn", "image": ")" + entry.pack + R"(_btn.png", "wrap": 0, "filter": 0,
        "shape": {"width": 16, "height": 16, "color": [250, 250, 250, 255]},
        "cells": [{"name": "button", "x": 0, "y": 0, "w": 16, "h": 16}]}],)";
    j += R"("packs": [{"name": ")" + entry.pack + R"(", "parts": [{"name": "root"}, {"name": "body", "parent": "root"})";
    for (const UiButtonLayout& b : entry.buttons)
        j += R"(, {"name": ")" + b.part + R"(", "parent": "root", "type": 3, "instance": "button/button"})";
    j += R"(], "animations": [{"name": ")" + entry.animation + R"(", "fps": )" + std::to_string(entry.fps)
        + R"(, "frames": )" + std::to_string(entry.frames) + R"(, "labels": [)";
    for (size_t i = 0; i < entry.labels.size(); ++i)
        j += std::string(i ? "," : "") + R"([")" + entry.labels[i].first + R"(", )"
            + std::to_string(entry.labels[i].second) + "]";
    j += R"(], "initial": {"body": {"cell": ")" + body + R"(/body", "scaleX": )" + std::to_string(entry.width / 16.0)
        + R"(, "scaleY": )" + std::to_string(entry.height / 16.0) + "}";
    for (const UiButtonLayout& b : entry.buttons)
        j += R"(, ")" + b.part + R"(": {"x": )" + std::to_string(b.x) + R"(, "y": )" + std::to_string(b.y)
            + R"(, "instance": {"start": 0, "end": 9, "loop": 0, "flags": 1}})";
    j += "}}]},";
    // The button animation every button part instances.
    j += R"({"name": "button", "parts": [{"name": "root"}, {"name": "_hit_area", "parent": "root"},
        {"name": "face", "parent": "root"}],
      "animations": [{"name": "button", "fps": 30, "frames": 10,
        "labels": [["normal", 0], ["tap", 2], ["disable", 5], ["active", 7]],
        "initial": {"_hit_area": {"cell": ")"
        + entry.pack + R"(_btn/button", "scaleX": 5, "scaleY": 3, "opacity": 0},
          "face": {"cell": ")"
        + entry.pack + R"(_btn/button", "scaleX": 5, "scaleY": 3}}}]}]})";
    return j;
}

} // namespace testsupport
