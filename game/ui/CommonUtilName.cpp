// Name fields (read-only edit boxes in the platform's text view), the note of a signed-out own
// name, two-line character names and texts wrapped or fitted to a part's width.
#include "game/ui/CommonUtil.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "engine/ui/UIEditBox.h"
#include "engine/ui/UIScale9Sprite.h"
#include "game/ui/UiRoles.h"

namespace {

// The hint colour of the nickname entry's empty box: set apart from a name.
constexpr engine::Color3B kSignedOutNoteColor(170, 155, 112);
// Where a name box draws its text inside itself.
constexpr float kNameTextInset = 5.0f;

// Width of a part in whole units, with the fraction cut off: 120.9 gives 120. A null player or
// unknown part gives 0, which getFitFontSizeForPart reads as no limit.
int partWidth(anim::Player* player, const std::string& partName)
{
    anim::PartStateInfo state;
    if (!player || !player->getPartState(state, partName))
        return 0;
    return static_cast<int>(state.sizeX);
}

} // namespace

const engine::Color3B& CommonUtil::nameColor()
{
    // Being a function-local static, the colour is built on first use and lives until the program
    // ends, so callers may keep the reference.
    static const engine::Color3B colour(124, 97, 74);
    return colour;
}

// Builds a detached box with no width of its own; setNameTextWithWidth sets one where it is
// wanted. Returns nullptr when neither way of making the box works.
engine::ui::EditBox* CommonUtil::createEditBox(
    const std::string& text, const engine::Vec2& anchor, const engine::Color3B& color, float fontSize)
{
    // The height is 1.4 times the font size, so size 20 gives 28. The width is 0 here.
    const engine::Size size(0.0f, static_cast<float>(static_cast<double>(fontSize) * 1.4));
    engine::ui::EditBox* box = engine::ui::EditBox::create(size, "dummy.png");
    // Second try with a plain sprite as background, for when the box cannot be made from the image
    // name.
    if (!box)
        box = engine::ui::EditBox::create(size, engine::ui::Scale9Sprite::create());
    if (!box)
        return nullptr;
    // The font takes whole points, so 20.5 becomes 20, while the height above is worked out from
    // the uncut size.
    const int points = static_cast<int>(fontSize);
    // Language id 3 gets the Traditional Chinese face; every other id shares the second font.
    const char* font = uirole::textSource().getLangId() == 3 ? "NotoSansTC-Bold" : "TT_SPSeurat-EB";
    box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    box->setAnchorPoint(anchor);
    box->setFontSize(points);
    box->setFontColor(color);
    box->setFont(font, points);
    box->setText(text.c_str());
    box->setPlaceHolder("");
    box->setContentSize(size);
    box->setDelegate(nullptr);
    return box;
}

void CommonUtil::setNameTextOnPart(anim::Player* player, const std::string& partName, const std::string& text,
    const engine::Vec2& anchor, int fontSize)
{
    // A width of -1 means that the box keeps the width createEditBox gave it.
    setNameTextWithWidth(player, partName, text, -1, anchor, fontSize);
}

void CommonUtil::setNameText(anim::Player* player, const std::string& text, const engine::Vec2& anchor, int fontSize)
{
    setNameTextOnPart(player, "systemfont_name", text, anchor, fontSize);
}

// Puts a name on a part, replacing the one set before. The three name setters all end here, so
// they share the child name "userName" and its replacement rule.
void CommonUtil::setNameTextWithWidth(anim::Player* player, const std::string& partName, const std::string& text,
    int width, const engine::Vec2& anchor, int fontSize)
{
    if (!player)
        return;
    // Done before the new box is made: if that fails, the part is left with no name, not with an
    // old one.
    player->removePartChildByName(partName, "userName");
    engine::ui::EditBox* field = createEditBox(text, anchor, nameColor(), static_cast<float>(fontSize));
    if (!field)
        return;
    // Only a negative width is skipped; 0 is applied as a real width. The height stays as derived
    // from the font size.
    if (width >= 0)
        field->setContentSize(engine::Size(static_cast<float>(width), field->getContentSize().height));
    player->addChildToPart(partName, field, 0, "userName");
}

// Meant to be called on each refresh with the current name: an empty name puts the note up, any
// other takes it down.
void CommonUtil::showSignedOutNote(anim::Player* player, const std::string& partName, const std::string& name,
    float fontSize, float width, bool aboveLine, const std::string& secondLine)
{
    if (player == nullptr || player->getPart(partName) == nullptr)
        return;
    // This must come before the name test, otherwise a note shown earlier would stay on top of a
    // name that has since arrived.
    player->removePartChildByName(partName, "signedOutNote");
    if (!name.empty())
        return;
    std::string words = uirole::textSource().getText("LS_TEXT_GAME_SERVICE_SIGNED_OUT");
    if (!secondLine.empty())
        words += "\n" + secondLine;
    // Anchor y 0 stands the note's bottom edge on the part's origin, so the text lies above it;
    // 0.5 centres the text on the origin.
    engine::Label* note = createLabel(words,
        engine::Vec2(0, aboveLine ? 0.0f : 0.5f), kSignedOutNoteColor, fontSize);
    if (note == nullptr)
        return;
    // Shrinks a note that is too wide but never enlarges one. With width 205 the room is 200, so
    // text drawn 250 wide is scaled by 0.8, in height as well. A width of 5 or less leaves no room
    // to fit to, and the scale is untouched.
    const float room = width - kNameTextInset;
    const float drawn = note->getContentSize().width;
    if (room > 0 && drawn > room)
        note->setScale(room / drawn);
    // The same inset as a name box's text, so that note and name start at the same x. Z-order 1
    // puts the note above the name field, which is added at 0.
    note->setPosition(kNameTextInset, 0);
    player->addChildToPart(partName, note, 1, "signedOutNote");
}

// Only the first line is fitted, starting from size 28 and measured against fitPart, which need
// not be the part it hangs on. The second line has a fixed size of 18.
void CommonUtil::setTwoLineName(
    anim::Player* player, const std::string& quroName, const std::string& productionName, const std::string& fitPart)
{
    if (!player)
        return;
    const int size = getFitFontSizeForPart(player, quroName, 28, fitPart);
    engine::Label* first = createLabel(quroName, engine::Vec2(0.5f, 0.5f), nameColor(), static_cast<float>(size));
    engine::Label* second = createLabel(productionName, engine::Vec2(0.5f, 0.5f), nameColor(), 18);
    // Both parts are emptied before either label is added, so a label that could not be made
    // leaves its line blank instead of showing the previous character's text.
    for (const char* part : { "systemfont_name_1", "systemfont_name_2" })
        if (player->getPart(part))
            player->removeAllPartChildren(part);
    if (first)
        player->addChildToPart("systemfont_name_1", first, 0);
    if (second)
        player->addChildToPart("systemfont_name_2", second, 0);
}

void CommonUtil::setQuroTwoLineName(anim::Player* player, int quroId)
{
    std::string name, production;
    // When the names are not found, whatever the two lines showed before stays.
    if (uirole::playerState().getQuroNames(quroId, name, production))
        setTwoLineName(player, name, production, "ui_dummy_systemfont_name1");
}

std::vector<std::string> CommonUtil::addLineFeedForPart(
    const std::string& text, int fontSize, anim::Player* player, const std::string& partName, bool keepEmpty)
{
    // A part that is not found passes a width of 0 on to the wrapping.
    return wrapTextLines(text, fontSize, partWidth(player, partName), keepEmpty);
}

void CommonUtil::setQuroSlot(anim::Player* slot, int quroId, const std::string& labelPart, const std::string& fitPart,
    const engine::Color3B& color, int maxSize)
{
    if (slot == nullptr)
        return;
    // The picture is set before the names are looked up, so a character without names still gets
    // its picture while the label stays as it was.
    setQuroPicture(slot, quroId);
    std::string name, production;
    if (!uirole::playerState().getQuroNames(quroId, name, production))
        return;
    if (slot->getPart(labelPart))
        slot->removeAllPartChildren(labelPart);
    // Only the name is drawn; the production is fetched because the lookup fills both. The old
    // label has been cleared just above, so the new one does not lie over it.
    slot->setPartLabel(
        labelPart, name, color, 1, 1, static_cast<float>(getFitFontSizeForPart(slot, name, maxSize, fitPart)));
}

int CommonUtil::getFitFontSizeForPart(
    anim::Player* player, const std::string& text, int fontSize, const std::string& partName)
{
    const int width = partWidth(player, partName);
    // An unknown width must not count as a zero-wide part, so the wanted size is returned
    // unchanged.
    return width == 0 ? fontSize : getFitFontSize(text, fontSize, width);
}
