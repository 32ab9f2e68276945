/*
 * Builds the recording interface in two steps that must run in order: buildRecPage makes the
 * record button and the record bar, then buildRecMenu takes those parts, adds the song list and
 * the results page, and links them to one RecMenu component. The link goes partly through object
 * names, which the second step looks up in what the first one made. Song rows are not created
 * during the build: songLevelRow goes into the tuning's config as a template and places a row by
 * how many its parent already holds. The bar, the list and the results page start hidden.
 */
#include "scene/rec_menu_builder.hpp"

#include "core/tuning.hpp"
#include "economy/play_menu.hpp"
#include "scene/builder.hpp"
#include "scene/motion_clips.hpp"
#include "scene/stage_layout.hpp"
#include "songs/rec_menu.hpp"
#include "songs/song_level_button.hpp"
#include "ui/move_ab.hpp"
#include "ui/record_bar_labels.hpp"
#include "ui/results_show.hpp"

#include <algorithm>
#include <string>

namespace game {
namespace {

using stage::at;

// The song list covers the lower half, like the shop window, so the band stays in view.
constexpr float kListTop = 480;
constexpr engine::Vec2 kListSize{engine::kCanvasWidth, engine::kCanvasHeight - kListTop};
// Ten rows fit between the captions and the banner.
constexpr engine::Vec2 kRowSize{520, 31};
// Rows are 31 high, so 4 stay free between two of them, and ten rows take 9 * 35 + 31 = 346.
constexpr float kRowStep = 35;
// Offsets from the list's centre, with -kListSize.y / 2 as its top edge. The captions end 62 + 12
// = 74 below that edge and the first row starts at 94 - 15.5 = 78.5.
constexpr float kCaptionY = -kListSize.y / 2 + 62;
constexpr float kFirstRowY = -kListSize.y / 2 + 94;
constexpr float kCreateX = 210;

constexpr engine::Vec2 kBarSize{520, stage::kRecordBarHeight};
constexpr float kProgressWidth = 330;

// Row i of the list: its place and its control's name come from how many rows exist already.
engine::Object& songLevelRow(engine::Object& content) {
    const Builder b(content.scene());
    // Rows marked for destruction can still be among the children when new ones are added, so they
    // do not count. With five marked and two live rows the index is 2, which gives the name
    // SongLevel2 and a place 70 below the first row.
    const auto index = static_cast<int>(
        std::count_if(content.children().begin(), content.children().end(),
                      [](const engine::Object* o) { return !o->markedForDestruction(); }));
    const std::string name = "SongLevel" + std::to_string(index);
    engine::Image& row =
        b.panel(name, content, {0, kFirstRowY + kRowStep * static_cast<float>(index)}, kRowSize,
                Palette::row(), false);
    row.cornerRadius = 10;
    auto& level = row.object().add<SongLevelButton>();

    const auto text = [&](const std::string& field, float x, float width) -> engine::Text& {
        return b.label(field, row.object(), {x, 0}, {width, kRowSize.y}, "", 18);
    };
    // These x positions are repeated in captions(); change both together, or the headings no
    // longer stand over their columns.
    level.stars = &text("Stars", -218, 70);
    level.cash = &text("Cost", -128, 100);
    level.funs = &text("Fans", -22, 100);
    level.time = &text("Time", 82, 100);
    // The cover dims and padlocks the row while the level cannot be taken; the button above it
    // greys itself and the cells the band lacks (stars, cash) take the colour of a shortfall.
    engine::Image& holder =
        b.panel("Holder", row.object(), {}, kRowSize, engine::Color::rgb(0x000000, 0.55f));
    holder.cornerRadius = 10;
    // The lock is centred on 148 and spans 139 to 157, between the time column, which ends at 132,
    // and the REC button, which starts at 168.
    b.picture("LockIcon", holder.object(), {kCreateX - 62, 0}, {18, 18}, "🔒");
    level.holder = &holder.object();
    level.shortColor = Palette::shortfall();

    engine::Button& create = b.button(name + "Create", row.object(), {kCreateX, 0}, {84, 28}, "REC",
                                      Palette::button(), 18);
    level.createButton = &create;
    // The first rows answer to the number keys 1 to 5.
    if (index < 5)
        create.key = static_cast<engine::Key>(static_cast<int>(engine::Key::digit1) + index);

    const engine::Ref<SongLevelButton> self(level);
    Builder::bind(create, "SongLevelButton.SelectLevel", [self] {
        if (SongLevelButton* l = self.get()) l->SelectLevel();
    });
    return row.object();
}

void captions(const Builder& b, engine::Object& row) {
    const auto caption = [&](const std::string& text, float x) {
        b.label("Caption", row, {x, 0}, {100, 24}, text, 16, engine::Align::center,
                Palette::textDim());
    };
    caption("⭐ stars", -218);
    caption("💵 cost", -128);
    caption("👥 fans", -22);
    caption("⏱ time", 82);
}

engine::Object& buildSongList(const Builder& b, engine::Object& root, RecMenu& menu,
                              engine::Button*& close) {
    engine::Image& list =
        b.panel("SongList", root, at(270, kListTop + kListSize.y / 2), kListSize, Palette::panel());
    list.cornerRadius = 18;
    b.label("Title", list.object(), {0, -kListSize.y / 2 + 26}, {300, 36}, "NEW SONG", 26).bold =
        true;
    close = &b.button("SongListClose", list.object(), {kListSize.x / 2 - 34, -kListSize.y / 2 + 26},
                      {44, 44}, "✕", Palette::buttonAlt(), 24);
    close->cancel = true;
    captions(b, b.node("Captions", &list.object(), {0, kCaptionY}, {520, 24}));
    // Meant for song rows and nothing else, because songLevelRow counts its children; the title
    // and the captions hang on the list itself. It shares the list's centre, which
    // songCreateButtonAt reckons with.
    menu.levelButtonsContent = &b.node("LevelContent", &list.object(), {}, kListSize);
    menu.popUp = &list.object();
    list.object().setActive(false);
    return list.object();
}

// Caption and value share a line, the one aligned left from -180, the other aligned right up to
// 200. The size argument changes the value alone.
engine::Text& resultLine(const Builder& b, engine::Object& page, const std::string& name, float y,
                         const std::string& caption, float size = 26) {
    b.label(name + "Caption", page, {-90, y}, {180, 36}, caption, 20, engine::Align::left,
            Palette::textDim());
    engine::Text& value = b.label(name, page, {110, y}, {180, 40}, "0", size, engine::Align::right);
    value.bold = true;
    return value;
}

// Starting from 1 keeps at least one star even with no songs in the config. Costs of 2, 5 and 3
// give 5.
int mostStars(const core::Configuration& config) {
    int most = 1;
    for (const core::SongConfig& song : config.songs)
        most = std::max(most, song.playersCost);
    return most;
}

void buildResults(const Builder& b, engine::Object& root, RecMenu& menu,
                  const core::Configuration& config, engine::Button*& x2, engine::Button*& next) {
    engine::Image& page = b.panel("ResultsPage", root, at(270, 470), {460, 500}, Palette::panel());
    page.cornerRadius = 22;
    engine::Object& o = page.object();
    // A ribbon across the top with the title.
    engine::Image& ribbon =
        b.panel("ResultsRibbon", o, {0, -212}, {420, 54}, Palette::button(), false);
    ribbon.cornerRadius = 14;
    b.label("ResultsTitle", ribbon.object(), {}, {400, 44}, "🎉 New song released!", 26).bold = true;

    menu.playersCount = &resultLine(b, o, "ResultsLevel", -150, "Level");
    const int starCount = mostStars(config);
    engine::Object& stars = b.node("Stars", &o, {0, -104}, {420, 44});
    // Stars are spread evenly about the row's centre, 46 apart: four stand at -69, -23, 23 and 69,
    // a single one at 0. The 420 wide row holds nine, since 8 * 46 + 42 = 410.
    for (int i = 0; i < starCount; ++i) {
        engine::Image& star =
            b.picture("Star" + std::to_string(i), stars,
                      {(static_cast<float>(i) - static_cast<float>(starCount - 1) / 2) * 46, 0},
                      {42, 42}, "⭐");
        // Each star pops in after the one before, then shines on.
        auto& shine = star.object().add<engine::Motion>();
        shine.clip = clip::kStarShine;
        shine.phase = static_cast<float>(i) / 10.0f;
        star.object().add<engine::Animation>().clip = clip::kStarPop;
    }
    menu.stars = &stars;
    menu.fansResult = &resultLine(b, o, "ResultsFans", -40, "New fans", 40);
    menu.fansResult->color = Palette::gold();
    auto& bounce = menu.fansResult->object().add<engine::Animation>();
    bounce.clip = clip::kTick;
    menu.playerFans = &resultLine(b, o, "ResultsBandFans", 14, "Band fans");
    menu.popularity = &resultLine(b, o, "ResultsPopularity", 56, "Popularity");

    x2 = &b.button("ResultsX2Button", o, {0, 126}, {260, 56}, "x2 fans 📺", Palette::gold(), 22);
    x2->object().find("Label")->get<engine::Text>()->color = engine::Color::rgb(0x1f1d2b);
    menu.x2Button = x2;
    x2->object().setActive(false);
    next = &b.button("ResultsContinue", o, {0, 200}, {260, 56}, "Continue", Palette::button(), 22);
    next->cancel = true;

    // Comes after the stars, the fans line and its bounce, because it is given all three.
    auto& show = o.add<ResultsShow>();
    show.confetti = {&b.confetti(o, {-200, -220}, "🎊"), &b.confetti(o, {200, -220}, "🎉"),
                     &b.confetti(o, {-120, -230}, "✨"), &b.confetti(o, {120, -230}, "🎊")};
    show.stars = &stars;
    show.fans = menu.fansResult;
    show.fansBounce = &bounce;

    menu.resultsPage = &o;
    o.setActive(false);
}

} // namespace

// Gives the centre of a row's REC button in canvas coordinates by arithmetic alone, so the row
// need not exist yet. The list's half height cancels out: row 0 lies at y = 480 + 94 = 574, row 3
// at 679. It must stay in step with the placement in songLevelRow.
engine::Vec2 songCreateButtonAt(int index) {
    return {engine::kCanvasWidth / 2 + kCreateX,
            kListTop + kListSize.y / 2 + kFirstRowY + kRowStep * static_cast<float>(index)};
}

RecPageParts buildRecPage(const Builder& b, engine::Object& canvas) {
    engine::Object& page =
        b.node("RecPage", &canvas, {}, {engine::kCanvasWidth, engine::kCanvasHeight});

    const engine::Vec2 recSize{150, stage::kBottomRowHeight};
    engine::Object& recParent =
        b.node("RecButtonParent", &page, at(270, stage::kBottomRowY), recSize);
    engine::Button& recButton =
        b.button("RecordButton", recParent, {}, recSize, "🎙 REC", Palette::button(), 26);
    recButton.key = engine::Key::r;

    // A row of its own above the bottom row, which stays usable while a song records.
    engine::Image& bar =
        b.panel("RecordBar", page, at(270, stage::kRecordBarY), kBarSize, Palette::panel(), false);
    bar.cornerRadius = 16;
    engine::Object& barObject = bar.object();
    // Each bar under a caption that says what it is.
    const auto caption = [&](const char* name, float y) -> engine::Text& {
        // The text starts empty; RecordBarLabels receives both captions below, together with the
        // sliders they belong to.
        engine::Text& t = b.label(name, barObject, {-50, y}, {kProgressWidth, 16}, "", 12,
                                  engine::Align::left, Palette::textDim());
        t.bold = true;
        return t;
    };
    engine::Text& recCaption = caption("RecCaption", -29);
    engine::Slider& progress = b.slider("RecProgress", barObject, {-50, -12}, {kProgressWidth, 14});
    b.label("RecTime", barObject, {190, -12}, {100, 30}, "0:00", 22).bold = true;
    // The two ends of the progress bar, at -215 and 115. They are objects of their own so that
    // ABMove has two points to refer to, and the marker starts on the first.
    engine::Object& a = b.node("RecMarkerA", &barObject, {-50 - kProgressWidth / 2, -12});
    engine::Object& end = b.node("RecMarkerB", &barObject, {-50 + kProgressWidth / 2, -12});
    engine::Image& marker =
        b.picture("RecMarker", barObject, {-50 - kProgressWidth / 2, -12}, {28, 28}, "🎵");
    auto& move = marker.object().add<ABMove>();
    move.a = &a;
    move.b = &end;
    move.target = &marker.object();

    engine::Text& boostCaption = caption("BoostCaption", 7);
    engine::Object& boostParent =
        b.node("BoostParent", &barObject, {-50, 24}, {kProgressWidth, 24});
    engine::Object& boostMenu = b.node("BoostMenu", &boostParent, {}, {kProgressWidth + 60, 24});
    // Seen from the record bar, the slider runs from -175 to 115 and the icon is centred on -215,
    // so the boost row begins and ends where the progress bar does.
    engine::Slider& boost = b.slider("BoostBar", boostMenu, {20, 0}, {kProgressWidth - 40, 12});
    boost.fillColor = Palette::gold();
    engine::Image& icon =
        b.picture("BoostIcon", boostMenu, {-kProgressWidth / 2, 0}, {26, 26}, "⚡");
    icon.object().add<engine::Animation>().clip = "BoostPulse";
    // Switches off the image alone; the object and its Animation stay active.
    icon.enabled = false;
    auto& labels = barObject.add<RecordBarLabels>();
    labels.recording = &progress;
    labels.boost = &boost;
    labels.boostIcon = &icon;
    labels.recordingLabel = &recCaption;
    labels.boostLabel = &boostCaption;

    engine::Object& stopGroup = b.node("AdsRecStopButtons", &barObject, {205, 18}, {96, 30});
    engine::Button& stop =
        b.button("RecStopButton", stopGroup, {}, {96, 30}, "⏹ 📺", Palette::buttonAlt(), 16);
    barObject.setActive(false);

    // Filled by position, and most entries are plain objects, so a swapped pair could go unnoticed
    // until the wrong one is shown or hidden.
    return {page, recParent, recButton, barObject, boostParent, boostMenu, stopGroup, stop};
}

RecMenuParts buildRecMenu(const Builder& b, engine::Object& canvas, core::Tuning& tuning,
                          const RecPageParts& page, PlayMenu& playMenu) {
    // Stored, not called: a row comes into being when the template is run on the node that is to
    // hold it.
    tuning.config.songLevelTemplate = songLevelRow;

    engine::Object& root =
        b.node("RecMenu", &canvas, {}, {engine::kCanvasWidth, engine::kCanvasHeight});
    auto& menu = root.add<RecMenu>();
    menu.recPage = &page.recPage;
    menu.recButton = &page.recButton.object();
    menu.stopButton = &page.stopButton.object();
    // These names are set in buildRecPage. The results of find are used directly, so renaming a
    // widget there must be matched here.
    menu.recProgressBar = page.recordBar.find("RecProgress")->get<engine::Slider>();
    menu.time = page.recordBar.find("RecTime")->get<engine::Text>();
    menu.recBoostBar = page.boostMenu.find("BoostBar")->get<engine::Slider>();
    menu.boostAnimIcon = page.boostMenu.find("BoostIcon")->get<engine::Animation>();
    menu.dynamicButton = page.recordBar.find("RecMarker")->get<ABMove>();

    engine::Button* close = nullptr;
    buildSongList(b, root, menu, close);
    engine::Button* x2 = nullptr;
    engine::Button* next = nullptr;
    // Reads config.songs for the number of stars, so the songs have to be in the config by now.
    buildResults(b, root, menu, tuning.config, x2, next);

    const engine::Ref<RecMenu> self(menu);
    const engine::Ref<PlayMenu> play(playMenu);
    Builder::bind(page.recButton, "RecMenu.SongRecording", [self] {
        if (RecMenu* m = self.get()) m->SongRecording();
    });
    // Closing the list without a choice brings the record button back.
    Builder::bind(*close, "RecMenu.CloseMenu", [self] {
        if (RecMenu* m = self.get()) {
            m->CloseMenu();
            // Comes after CloseMenu, so the button ends up shown whatever that call does to it.
            m->recButton->setActive(true);
        }
    });
    Builder::bind(page.stopButton, "RecMenu.Ads", [self] {
        if (RecMenu* m = self.get()) m->Ads();
    });
    Builder::bind(*x2, "RecMenu.X2Ads", [self] {
        if (RecMenu* m = self.get()) m->X2Ads();
    });
    // Leaving the results brings back what the release hid.
    Builder::bind(*next, "results: hide, show recording page and PlayMenu", [self, play] {
        if (RecMenu* m = self.get()) {
            m->resultsPage->setActive(false);
            m->recPage->setActive(true);
        }
        // Checked on its own: the play screen returns even if RecMenu is gone.
        if (PlayMenu* p = play.get()) p->Show(true);
    });

    return {menu, *menu.levelButtonsContent, *close, *next, *x2};
}

} // namespace game
