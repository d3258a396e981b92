// Movies, sounds, pictures and sprite sheets of our own content decode, at the sizes and
// aspects the screens choose them by.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioDecoder.h"
#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "tests/content/ContentSupport.h"

namespace {

using contenttest::resources;

// probeMovie fills this step by step, so a field keeps its default when the probe stops before
// reaching it. A file with sound but no video stream, for instance, comes back with audio true and
// width 0.
struct MovieInfo {
    int width = 0;
    int height = 0;
    double seconds = 0;
    bool audio = false;
    bool decodedFrame = false;
};

// Opens a movie with libavformat and decodes its first picture.
bool probeMovie(const std::string& path, MovieInfo& info, std::string& why)
{
    // The pointer must start null: avformat_open_input then allocates the context itself, and
    // frees it again on failure. That is why the first early return has nothing to close, while
    // the later one does.
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        why = "cannot open";
        return false;
    }
    // When the stream info can't be read, both searches are skipped and video becomes -1, so this
    // failure is also reported as "no video stream".
    bool ok = avformat_find_stream_info(format, nullptr) >= 0;
    const int video = ok ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
    info.audio = ok && av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    if (video < 0) {
        why = "no video stream";
        avformat_close_input(&format);
        return false;
    }
    // The duration counts in units of AV_TIME_BASE, a million to the second: 2500000 becomes 2.5.
    // An unknown duration is a negative marker and becomes 0, which the test's lower bound then
    // rejects.
    info.seconds = format->duration > 0 ? static_cast<double>(format->duration) / AV_TIME_BASE : 0;
    // The parameters belong to the format context, so they may be read only until
    // avformat_close_input below.
    const AVCodecParameters* par = format->streams[video]->codecpar;
    info.width = par->width;
    info.height = par->height;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    // The checks run left to right and stop at the first failure, so a codec without a decoder
    // leaves context null and nothing is called on it. The free calls at the end accept null.
    ok = context != nullptr && avcodec_parameters_to_context(context, par) >= 0
        && avcodec_open2(context, codec, nullptr) >= 0;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // One packet need not yield a picture: while the decoder wants more input,
    // avcodec_receive_frame returns a negative code and the loop reads on. Packets of other
    // streams are read too, but not sent to the decoder.
    while (ok && !info.decodedFrame && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == video && avcodec_send_packet(context, packet) >= 0)
            info.decodedFrame = avcodec_receive_frame(context, frame) >= 0;
        // Each successful read hands over a reference to the packet's data. It must be dropped
        // before the packet is reused, also for packets of other streams, or the data leaks.
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that the input has ended, so it gives out pictures it held
    // back for reordering. This matters for a very short movie whose packets run out before the
    // first picture appears.
    if (ok && !info.decodedFrame && avcodec_send_packet(context, nullptr) >= 0)
        info.decodedFrame = avcodec_receive_frame(context, frame) >= 0;
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    // Success here means that a decoder opened. Whether a picture came out is told only by
    // info.decodedFrame, which the caller has to check as well.
    if (!ok)
        why = "no decoder";
    return ok;
}

struct Movie {
    const char* file;
    double aspect; // height / width of the screens that pick it; 0: any
};

// The aspects are height over width, so portrait shapes lie above 1. Each quotient needs a
// floating-point operand: 4.0 / 3 is 1.333, while 4 / 3 would be 1.
const Movie kMovies[] = {
    { "splash_video/4x3/4x3_Portrait.mp4", 4.0 / 3 },
    { "splash_video/4.3x3/4.3x3_Portrait.mp4", 4.3 / 3 },
    { "splash_video/16x10.5/16x10.5_Portrait.mp4", 16 / 10.5 },
    { "splash_video/16x10/1440_1280/16x10_Portrait_1440.mp4", 1.6 },
    { "splash_video/16x10/2880_2560_2304/16x10_Portrait_2880.mp4", 1.6 },
    { "splash_video/16x9/1920_1366_1334_1136/16x9_Portrait_1920.mp4", 16.0 / 9 },
    { "splash_video/16x9/2560_2208/16x9_Portrait_2560.mp4", 16.0 / 9 },
    { "splash_video/16x9/4096_3840/16x9_Portrait_4096.mp4", 16.0 / 9 },
    { "splash_video/16x9/5120_and_higher/16x9_Portrait_5120.mp4", 16.0 / 9 },
    { "splash_video/19.5x9/19.5x9_Portrait.mp4", 19.5 / 9 },
    { "opening.mp4", 0 },
};

TEST(MediaContent, MoviesDecodeInTheirAspect)
{
    for (const Movie& m : kMovies) {
        // Each movie needs a fresh record: probeMovie decodes only while decodedFrame is false, so
        // a true left from the previous movie would skip the decoding and still pass.
        MovieInfo info;
        std::string why;
        ASSERT_TRUE(probeMovie((resources() / m.file).string(), info, why)) << m.file << ": " << why;
        EXPECT_TRUE(info.decodedFrame) << m.file;
        EXPECT_TRUE(info.audio) << m.file << " has no sound track";
        EXPECT_GT(info.seconds, 0.5) << m.file;
        EXPECT_LE(info.seconds, 10) << m.file << " is longer than a boot movie should be";
        // This has to stop the test rather than just note a failure, because the width is the
        // divisor below.
        ASSERT_GT(info.width, 0) << m.file;
        if (m.aspect > 0) {
            // The tolerance absorbs rounding to whole pixels: 136x242 gives 1.779 against 1.778
            // for 16:9. The closest two different aspects in the table, 1.524 and 1.6, lie 0.076
            // apart, so a movie of exactly one shape fails as the other.
            EXPECT_LT(std::fabs(static_cast<double>(info.height) / info.width - m.aspect), 0.05)
                << m.file << " is " << info.width << "x" << info.height;
        }
    }
}

// The four sound tables of the sound manager.
std::vector<std::string> soundFiles()
{
    // These 25 names carry their subfolder already. The effects below are bare names and get "se/"
    // when they are appended.
    std::vector<std::string> files
        = { "music/01_map", "music/02_puzzle", "music/03_quroppo", "music/04_boss", "music/05_dojo", "music/06_craft",
              "music/07_fes", "music/08_sugoroku", "music/09_puzzle", "music/09_puzzle_loop", "music/10_area",
              "music/10_area_loop", "music/11_puzzle", "music/12_area", "music/14_area", "music/14_area_loop",
              "se/06_notclear", "se/10_start", "voice/01_vc_START", "voice/02_vc_GOOD", "voice/03_vc_VERYGOOD",
              "voice/04_vc_GREAT", "voice/05_vc_BRAVO", "voice/06_vc_EXCELENT", "voice/07_vc_AMAZING" };
    const char* const effects[] = { "01_tap", "02_open", "03_close", "07_stageunlock", "08_ido_a", "08_ido_b",
        "09_mapunlock", "11_bonus", "12_stageclear", "13_stagenotclear", "14_qurokeshi", "15_qurokeshi", "16_qurokeshi",
        "17_qurokeshi", "18_qurokeshi", "19_qurokeshi", "20_qurokeshi", "21_qurokeshi", "22_qurokeshi", "23_quroido",
        "24_quroanajump", "26_spquromake", "30_movesalert", "32_missioncomplete", "33_shuffle", "35_macaroon",
        "36_jelly", "37_choco", "38_donut", "39_wataame", "40_wataamezou", "41_coin", "42_ruby", "43_clover_get",
        "44_clover_use", "45_guide", "46_flag_1", "47_flag_2", "48_flag_3", "49_flag_4", "50_flag", "51_flag_sp",
        "52_record", "53_loginbonus", "54_tread", "55_hanabi", "56_areaopen", "57_areascroll", "58_1_away",
        "59_2_return", "60_korogaru", "61_get_N", "62_get_R", "63_quroqurofall", "64_scoreup", "65_change", "66_line",
        "67_circle", "68_rainbow", "69_cross", "70_snow", "71_sunshine", "72_bigwave", "73_nextmission", "74_tapplus",
        "75_onehandbell", "76_sonwtambourine", "77_rainbowmokkin", "78_scoreup", "79_qurokeshi", "80_qurokeshi",
        "81_qurokeshi", "82_qurokeshi", "83_score_gassan", "84_quroppogoal", "85_quroppokatazuke", "86_boss",
        "87_boss_move", "88_boss_move_fall", "89_tapup", "90_tapbonus", "91_absorption", "92_fullcharge", "93_skill",
        "117_skill_JI", "118_gatya_01", "118_gatya_02", "119_quroquroget", "120_otomoset", "121_otomooff",
        "122_otomoLVup", "123_otomoplus", "124_page", "125_qurogami", "126_qurogami_speak_b", "127_soda", "133_deco",
        "134_sugoiflag", "135_boxcountdown", "136_boxchange", "137_popcorn", "138_cookie", "139_propeller",
        "140_wataamemaker", "141_buy_10ren", "142_open_10ren", "143_result_10ren", "144_buy_boxdraw", "145_gauge_up",
        "146_gauge_max", "147_otanosimi", "148_takarabakow" };
    for (const char* e : effects)
        files.push_back(std::string("se/") + e);
    // The numbers 149 to 161 follow one pattern, se/se_149 and so on, and add 13 names to the 112
    // effects listed above.
    for (int i = 149; i <= 161; ++i)
        files.push_back("se/se_" + std::to_string(i));
    // This runs last so that it reaches every name: "se/01_tap" becomes "sound/se/01_tap.m4a". A
    // name appended after it would lack both folder and extension.
    for (std::string& f : files)
        f = "sound/" + f + ".m4a";
    return files;
}

TEST(MediaContent, EverySoundOfTheTablesDecodes)
{
    const std::vector<std::string> files = soundFiles();
    // The count catches a name lost from or added to the lists, so a change to the tables has to
    // change this number too.
    ASSERT_EQ(files.size(), 150u); // 16 tracks, 2 jingles, 7 voices, 125 effects
    for (const std::string& file : files) {
        engine::experimental::AudioDecoder decoder;
        ASSERT_TRUE(decoder.open((resources() / file).string().c_str())) << file;
        EXPECT_GT(decoder.getTotalFrames(), 0u) << file;
        EXPECT_GT(decoder.getSampleRate(), 0u) << file;
        // The buffer must hold as many frames as the read below asks for: at 4 bytes a frame, 1024
        // frames take 4096 bytes. A sound shorter than that still passes, since one decoded frame
        // is enough.
        std::vector<char> pcm(1024 * decoder.getBytesPerFrame());
        EXPECT_GT(decoder.read(1024, pcm.data()), 0u) << file;
    }
}

// The texture of a sheet, decoded; its size in pixels.
bool decodeImage(const std::filesystem::path& path, int& width, int& height)
{
    // When the file can't be read, width and height stay as the caller set them.
    std::vector<std::uint8_t> bytes;
    if (!contenttest::readBytes(path, bytes))
        return false;
    auto* image = new engine::Image();
    const bool ok = image->initWithImageData(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // The size has to be taken before the release, which gives up the reference that came with
    // new.
    width = image->getWidth();
    height = image->getHeight();
    image->release();
    return ok;
}

// An event's own craft pictures stand in for the placeholders cell for cell, so they share their size.
TEST(MediaContent, TheSampleCraftEventsPicturesMatchThePlaceholders)
{
    const std::pair<const char*, const char*> pairs[] = {
        { "event/cr001_cr.png", "ui/texture/ui_dummy_craft_cr.png" },
        { "event/cr001_it.png", "ui/texture/ui_dummy_craft_it.png" },
    };
    for (const auto& [own, placeholder] : pairs) {
        int w = 0, h = 0, pw = 0, ph = 0;
        ASSERT_TRUE(decodeImage(resources() / own, w, h)) << own;
        ASSERT_TRUE(decodeImage(resources() / placeholder, pw, ph)) << placeholder;
        EXPECT_EQ(w, pw) << own;
        EXPECT_EQ(h, ph) << own;
    }
}

TEST(MediaContent, PicturesAndSheetsHoldTheirFrames)
{
    for (const char* picture : { "logo_tev_lin.png", "dummy.png" }) {
        int w = 0, h = 0;
        EXPECT_TRUE(decodeImage(resources() / picture, w, h)) << picture;
    }
    // Each sheet is paired with frames it must hold. Further frames in a sheet are neither
    // required nor checked.
    const std::pair<const char*, std::vector<std::string>> sheets[] = {
        { "ui_cover.plist", { "ui_cover_l.png", "ui_cover_r.png", "ui_cover_b.png", "ui_cover_t.png" } },
        { "ui_scroll.plist", { "ui_scroll_bar.png", "ui_scroll_base.png" } },
        { "puzzle_bg/ui_puzzle_bg_001.plist", { "ui_puzzle_bg_001.png" } },
        // The sample dinner map's plays (its theme is named as the play screen names it).
        { "puzzle_bg/ui_puzzle_bg_di001.plist", { "ui_puzzle_bg_di001.png" } },
        { "ui/texture/ui_tuto_gogo_quroquro.plist", { "ui_gogo_tuto_index.png" } },
    };
    for (const auto& [sheet, frames] : sheets) {
        const engine::ValueMap doc
            = engine::FileUtils::getInstance()->getValueMapFromFile((resources() / sheet).string());
        ASSERT_TRUE(doc.count("frames") && doc.count("metadata")) << sheet;
        const engine::ValueMap& meta = doc.at("metadata").asValueMap();
        // The frame check below relies on this format, in which a frame keeps its rectangle as a
        // string under "textureRect".
        EXPECT_EQ(meta.at("format").asInt(), 3) << sheet;
        int w = 0, h = 0;
        // The texture's name is resolved against the sheet's own folder, so a sheet in puzzle_bg
        // has its picture looked up in puzzle_bg.
        ASSERT_TRUE(decodeImage((resources() / sheet).parent_path() / meta.at("textureFileName").asString(), w, h))
            << sheet;
        const engine::ValueMap& all = doc.at("frames").asValueMap();
        for (const std::string& name : frames) {
            ASSERT_TRUE(all.count(name)) << sheet << " lacks " << name;
            int x = 0, y = 0, fw = 0, fh = 0;
            // sscanf returns how many numbers it stored: "{{2,4},{100,50}}" gives 4, with x 2, y
            // 4, width 100 and height 50. Fewer means the text has another shape.
            ASSERT_EQ(std::sscanf(all.at(name).asValueMap().at("textureRect").asString().c_str(), "{{%d,%d},{%d,%d}}",
                          &x, &y, &fw, &fh),
                4)
                << name;
            // A frame may touch the texture's edge: in a texture 128 wide, a frame 100 wide fits
            // at x 28 but not at x 29.
            EXPECT_TRUE(x >= 0 && y >= 0 && fw > 0 && fh > 0 && x + fw <= w && y + fh <= h) << sheet << " " << name;
        }
    }
}

} // namespace
