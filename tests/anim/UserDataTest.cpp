// User data records and the sound commands placed in animations.
#include <string>
#include <vector>

#include "tests/anim/AnimTestSupport.h"

namespace {

// Plays an animation whose frames carry sound commands and plain user data, and checks where each
// record goes. Commands reach the installed host services in frame order, and within a frame in
// the order written. Records also go to the player's callback, with or without services. Both
// happen during update, so nothing is sent by play alone, and a paused player sends its frame's
// records again on each update.
const char* kSounds = R"({
  "packs": [{"name": "p", "parts": [{"name": "root"}, {"name": "speaker"}],
    "animations": [{"name": "x", "fps": 32, "frames": 8, "userData": [
      {"frame": 0, "part": "speaker", "se": [7, 2, 0]},
      {"frame": 0, "part": "speaker", "se": [8, 2, 0]},
      {"frame": 1, "jingle": [1, 3, 1]},
      {"frame": 2, "skill": [12, 0, 0]},
      {"frame": 2, "skill": [12, 2, 0]},
      {"frame": 3, "gimmick": [105, 1, 1]},
      {"frame": 4, "rect": [3000, 1, 2, 3]},
      {"frame": 5, "part": "speaker", "string": "hello"},
      {"frame": 6, "integer": 42, "point": [-3, 9]}
    ]}]}]})";

class UserDataTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        // A skipped base SetUp still returns here, so the project must not be loaded then.
        if (IsSkipped())
            return;
        ASSERT_EQ(registry()->addData(project("sounds", kSounds)), "sounds");
        p = player("sounds");
    }
    anim::Player* p = nullptr;
};

TEST_F(UserDataTest, SoundCommandsReachTheInstalledServices)
{
    animtest::SoundRecorder recorder;
    anim::setHostServices(&recorder);
    p->play("p/x", 1, 0);
    // Eight updates at 32 fps cover frames 0 to 7 and finish the single loop, so each command is
    // expected once. The plain rect of frame 4 adds no call.
    for (int i = 0; i < 8; ++i)
        p->update(1.0f / 32);
    // The sound manager decides about channels; both commands of frame 0 reach it in order.
    EXPECT_EQ(recorder.calls,
        (std::vector<std::string> {
            "seOnChannel 7 2 0 0",
            "seOnChannel 8 2 0 0",
            "jingle 1 3 1 0",
            "skill 12 0 0",
            "skill 12 2 0",
            "gimmick 105 1 1",
        }));
}

TEST_F(UserDataTest, WithoutServicesCommandsAreSilentAndStillReachTheCallback)
{
    std::vector<anim::UserData> seen;
    std::vector<std::string> strings;
    p->setUserDataCallback([&](anim::Player*, const anim::UserData* u) {
        seen.push_back(*u);
        // Copying the record copies only the pointer to its text, so the characters are copied
        // here by their stated length; a record without text adds an empty string.
        strings.push_back(u->str != nullptr ? std::string(u->str, static_cast<std::size_t>(u->strSize)) : "");
    });
    p->play("p/x", 1, 0);
    for (int i = 0; i < 8; ++i)
        p->update(1.0f / 32);
    // Frames 0 and 2 have two records each, so the record of frame 4 has index 6, the text 7 and
    // the last one 8.
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_STREQ(seen[0].partName, "speaker");
    EXPECT_EQ(seen[0].flags, 2);
    EXPECT_EQ(seen[0].rect[0], 3100);
    EXPECT_EQ(seen[6].rect[0], 3000) << "not a sound command, still handed over";
    EXPECT_EQ(seen[6].frameNo, 4);
    const anim::UserData& text = seen[7];
    // The flags are bits that tell which values a record carries: 2 for a rect, 8 for text, and 5
    // for an integer with a point. Values that are not carried read as zero or null.
    EXPECT_EQ(text.flags, 8);
    EXPECT_EQ(text.integer, 0);
    EXPECT_EQ(text.rect[0], 0);
    EXPECT_EQ(text.point[1], 0);
    EXPECT_EQ(text.strSize, 5);
    EXPECT_EQ(strings[7], "hello");
    EXPECT_EQ(seen[8].flags, 5);
    EXPECT_EQ(seen[8].integer, 42);
    EXPECT_EQ(seen[8].point[0], -3);
    EXPECT_EQ(seen[8].str, nullptr);
    // A record that names no part is reported for the root part.
    EXPECT_STREQ(seen[8].partName, "root");
}

TEST_F(UserDataTest, APausedFrameRepeatsItsSoundEveryUpdate)
{
    animtest::SoundRecorder recorder;
    anim::setHostServices(&recorder);
    p->play("p/x", 0, 3);
    p->pause();
    for (int i = 0; i < 3; ++i)
        p->update(1.0f / 32);
    // The count is exactly three, one per update: neither play nor pause sends the command of
    // frame 3 by itself.
    EXPECT_EQ(recorder.calls, std::vector<std::string>(3, "gimmick 105 1 1"));
}

} // namespace
