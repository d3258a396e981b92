// The words a node draws, read from its shown labels in drawing order, and a comparison that
// ignores where lines were broken. Header-only, for the walks.
#pragma once

#include "engine/scene/CCNode.h"
#include "engine/text/CCLabel.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace featureroad {

// Visible all the way up to the scene.
inline bool labelShown(const engine::Node* node)
{
    for (; node != nullptr; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

inline void collectDrawnWords(engine::Node* node, std::string& out)
{
    if (node == nullptr || !node->isVisible())
        return;
    if (auto* label = dynamic_cast<engine::Label*>(node); label != nullptr && labelShown(label))
        out += label->getString();
    for (engine::Node* child : node->getChildren())
        collectDrawnWords(child, out);
}

// Every shown label's text under node, without the spaces and breaks between its lines.
inline std::string drawnWords(engine::Node* node)
{
    std::string words;
    collectDrawnWords(node, words);
    words.erase(std::remove_if(words.begin(), words.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
        words.end());
    return words;
}

// The text as drawnWords reads it once drawn, whatever lines it was broken into.
inline std::string wordsOf(std::string text)
{
    text.erase(
        std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }), text.end());
    return text;
}

} // namespace featureroad
