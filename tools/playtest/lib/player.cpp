/*
 * Plays a list of commands against the real game, running in this process without sound, and
 * reports the first thing that goes wrong. A run launches a host, then executes the commands in
 * order; those that act feed input to the host and step it through frame(), which also turns newly
 * logged errors into a Failure. The log and the sounds played pile up in lists, and marks set when
 * an action starts tell the expectation commands where to begin searching. A Failure thrown at any
 * depth unwinds to run(), which prints the script line, the screen and a picture while the host
 * still exists. The host must be launched before anything touches input, scene or UI, and it can
 * be ended and launched again within one run.
 */
#include "playtest/lib/player.hpp"

#include <fmt/format.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

#include "content/scenes/city/layout.hpp"
#include "content/shipped/shipped_content.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input.hpp"
#include "engine/nav/navigation.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/window.hpp"
#include "engine/scene/background_work.hpp"
#include "engine/scene/detail/runners.hpp"
#include "engine/ui/ui_system.hpp"
#include "facilities/rest/open_link.hpp"
#include "facilities/vehicles/driver_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"
#include "playtest/lib/steer.hpp"

namespace playtest {

using namespace engine;

namespace {
// One step of game time, a thirtieth of a second. Durations in scripts are rounded to whole steps,
// so 0.5 s is 15 frames.
constexpr float kFrame = 1.0f / 30.0f;
// Below the river bed and past the edge walls by more than a stride: out of the world.
constexpr float kLowestFloor = -10.0f;
constexpr float kEdgeSlack = 6.0f;

// The process id tells runs going on side by side apart, and the random number tells apart players
// made within one process.
std::filesystem::path freshFolder() {
    auto base =
        std::filesystem::temp_directory_path() / fmt::format("khanpura-play-{}-{}", ::getpid(), std::rand());
    std::filesystem::create_directories(base);
    return base;
}

// The kernel gives the figure in kB and std::stol stops at the unit, so a line holding 204800 kB
// yields 200. Where the file or the line is missing the result is 0, not a failure.
long rssMegabytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}
}  // namespace

Player::Player(Options options, SceneRegistrar registrar)
    : options_(std::move(options)), registrar_(std::move(registrar)) {
    // Only a folder made here is marked as owned and deleted at the end; a folder the caller named
    // is left in place with whatever the game wrote to it.
    if (options_.data.empty()) {
        options_.data = freshFolder();
        ownsData_ = true;
    }
    setLogToStderr(false);
    // A script may tap a link: it is written to the log instead of starting a browser.
    facilities::rest::setLinkOpener([](std::string_view url) {
        logInfo("link opened: {}", url);
        return true;
    });
    // The sink captures this, so it must be removed before the player's members go. Errors are
    // kept twice: in log_ for expect-log, and in errors_ for checkErrors().
    logSink_ = addLogSink([this](LogLevel level, std::string_view text) {
        log_.emplace_back(text);
        if (level == LogLevel::Error) errors_.emplace_back(text);
    });
}

// The order matters: the host shuts down first, while the link opener and the log sink still serve
// it, and the data folder goes last, when no host uses it any more. The error_code form of
// remove_all keeps a folder that cannot be deleted from throwing out of the destructor.
Player::~Player() {
    end(true);
    facilities::rest::setLinkOpener(nullptr);
    removeLogSink(logSink_);
    setLogToStderr(true);
    if (ownsData_) {
        std::error_code ec;
        std::filesystem::remove_all(options_.data, ec);
    }
}

// Also used in the middle of a script by relaunch, crash and monkey. The new host gets the same
// seed and data folder, so it finds what the previous one stored, while the log, the sounds, the
// allowed errors and the touch-only switch live in the player and carry over.
void Player::launch() {
    HostOptions ho;
    ho.width = options_.size.x;
    ho.height = options_.size.y;
    ho.sound = false;
    ho.seed = options_.seed;
    ho.dataFolder = options_.data;
    host_ = std::make_unique<Host>(ho);
    if (!host_->ok()) throw Failure{"the game could not start: " + host_->error()};
    Runtime& rt = host_->runtime();
    // Frames are stepped without drawing; a picture is asked for separately through capture().
    rt.setDrawing(false);
    if (host_->renderer() && host_->window()) host_->window()->resize(options_.size.x, options_.size.y);
    content::installOnline(rt);
    // Scenes are looked up by name, so they have to be registered before the load below.
    registrar_(rt);
    // Subscribed before the scene loads, so that sounds played while it starts are recorded too.
    soundSub_ =
        host_->audio().played.subscribe([this](const AudioClip& clip) { sounds_.push_back(clip.name()); });
    rt.loadSceneNow(options_.scene);
    // The name is compared as well, so a run cannot carry on in some other scene than the one
    // asked for.
    if (!rt.hasScene() || rt.scene().name() != options_.scene)
        throw Failure{"no scene named " + options_.scene};
}

// Harmless to call twice: once the host is gone it returns at once, which lets the destructor call
// it after run() already has. With false the shutdown is told to skip the quit handlers, which is
// how a crash is played.
void Player::end(bool runQuitHandlers) {
    if (!host_) return;
    host_->shutdown(runQuitHandlers);
    host_.reset();
}

void Player::frame() {
    // Frames run as fast as they can, except while another thread works for the game: then a
    // frame takes at least its own length, so a load that takes a second of real time takes a
    // second of game time too, as it would for a player.
    using Clock = std::chrono::steady_clock;
    if (engine::BackgroundWork::underWay() > 0)
        std::this_thread::sleep_until(
            lastFrame_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFrame)));
    // Stamped after the wait and before the step, so the spacing is measured from start to start.
    // A step that took longer than a frame by itself adds no further wait.
    lastFrame_ = Clock::now();
    host_->step(kFrame);
    ++frames_;
    // Checked after each step, so an error stops the script at the frame that logged it, even deep
    // inside a long walk or wait.
    checkErrors();
}

// Does nothing unless the script has said touch-only. The callback looks the control up afresh on
// each call, since controls move, get covered or vanish between frames; it gives no position for
// one that a finger could not use at that moment.
void Player::byTouch(Steering& steer) {
    if (!touchOnly_) return;
    steer.useTouch([this](const std::string& name) -> std::optional<Vec2> {
        for (const auto& c : host_->ui().tappableControls())
            if (c.name == name && c.interactable && c.reachable) return c.rect.center();
        return std::nullopt;
    });
}

// Runs at least one frame, so even a wait of 0 lets the game move on.
void Player::advance(float seconds) {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int i = 0; i < frames; ++i) frame();
}

// errorsSeen_ moves past an error only once it is found to be allowed, so each one is judged once.
// An error is allowed when it contains any of the allowed texts, which means allow-error has to
// stand in the script before the line that provokes the error.
void Player::checkErrors() {
    for (; errorsSeen_ < errors_.size(); ++errorsSeen_) {
        const std::string& e = errors_[errorsSeen_];
        bool ok = false;
        for (auto& a : allowed_) ok |= e.find(a) != std::string::npos;
        if (!ok) throw Failure{"the game logged an error: " + e};
    }
}

// Moves the start of the search for expect-log and expect-sound to now. Expectations do not call
// it, so several in a row after one tap all search from that tap; a wait in between does call it,
// and hides what was logged before the wait.
void Player::markActing() {
    logMark_ = log_.size();
    soundMark_ = sounds_.size();
}

// The condition is tested before any frame runs. With within at 0 it is therefore a single check
// that costs no game time; with 2 s it is tested up to 61 times over 60 frames.
void Player::waitFor(const std::function<bool()>& holds, float within, const std::string& what) {
    if (holds()) return;
    const int frames = static_cast<int>(std::lround(within / kFrame));
    for (int i = 0; i < frames; ++i) {
        frame();
        if (holds()) return;
    }
    throw Failure{what};
}

GameObject* Player::player() const { return host_->runtime().scene().findWithTag("Player"); }

// Of several objects with the same name the one nearest the player is taken, or nearest the
// world's origin when there is no player. The answer can change from frame to frame as things
// move.
GameObject* Player::object(const std::string& name) const {
    Scene& s = host_->runtime().scene();
    const GameObject* p = player();
    return s.findNearest(name, p ? p->transform().position() : Vec3(0));
}

void Player::pressFor(const std::string& key, float seconds) {
    Input& in = host_->input();
    if (!in.pressKey(key)) throw Failure{"unknown key '" + key + "'"};
    advance(seconds);
    in.releaseKey(key);
    // The release needs a frame of its own for the game to see it. A press of 0.5 s thus takes 16
    // frames: 15 held and one after letting go.
    frame();
}

std::string Player::screenText() const {
    ui::UiSystem& u = host_->ui();
    std::string out;
    for (const auto& l : u.visibleLabels()) {
        // The glyph is left out because it has no text to print.
        if (l.text.empty()) continue;  // an icon glyph
        std::string text = l.text;
        // Line breaks become spaces so that each label stays on one line of the listing.
        for (char& ch : text)
            if (ch == '\n') ch = ' ';
        out += fmt::format("label \"{}\" at {:.0f},{:.0f}\n", text, l.rect.x, l.rect.y);
    }
    for (const auto& c : u.tappableControls()) {
        if (!c.interactable || !c.reachable) continue;
        out += fmt::format("control \"{}\"", c.name);
        if (!c.text.empty()) out += fmt::format(" \"{}\"", c.text);
        out += fmt::format(" at {:.0f},{:.0f}\n", c.tapPoint.x, c.tapPoint.y);
    }
    if (out.empty()) out = "(nothing on screen)\n";
    return out;
}

bool Player::labelShown(const std::string& text) const {
    for (const auto& l : host_->ui().visibleLabels())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

// Matches the control's name or its text exactly. The three failures tell a script's author
// whether the control is absent, disabled or covered.
Vec2 Player::control(const std::string& name) const {
    // Kept in a local because found points into this list until the tap point is returned.
    const auto controls = host_->ui().tappableControls();
    const ui::TappableControl* found = nullptr;
    for (const auto& c : controls)
        if (c.name == name || c.text == name) {
            // The first match is kept unless it cannot be tapped and a later one can. With a
            // covered "Next" followed by a free "Next", the free one wins; if none is usable, the
            // first decides which failure is reported.
            if (!found || (c.interactable && c.reachable && !(found->interactable && found->reachable)))
                found = &c;
        }
    if (!found) throw Failure{"no control \"" + name + "\" is showing"};
    if (!found->interactable) throw Failure{"\"" + name + "\" is disabled"};
    if (!found->reachable) throw Failure{"\"" + name + "\" is covered"};
    return found->tapPoint;
}

// The finger goes down, is seen for a frame, moves or rests, then lifts and is seen lifting. A tap
// of one frame's length takes two frames in all, since the frame after touching down already
// counts as its hold.
void Player::touch(Vec2 at, Vec2 delta, float seconds) {
    Input& in = host_->input();
    const auto id = in.beginTouch(at);
    frame();
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int i = 1; i <= frames; ++i) {
        // Positions are worked out from the starting point, so rounding does not add up. A drag of
        // 90 across in 0.1 s has three moves, to 30, 60 and 90, and the last one gets a frame
        // before the finger lifts.
        if (delta != Vec2(0)) in.moveTouch(id, at + delta * (static_cast<float>(i) / frames));
        if (i < frames || delta != Vec2(0)) frame();
    }
    in.endTouch(id);
    frame();
}

void Player::dismiss() {
    // The buttons that close what a new player sees pop up: the gift, the story quest, the news,
    // the update offer, the tutorials (paged through to their end) and advertisements.
    static const char* names[] = {
        "Claim Button", "Close Button",      "Later Button",      "Ad Close Button",
        "Next",         "Close Story Quest", "News Close Button", "Ad Inspector Close Button"};
    // Each round makes one tap and then lets half a second pass, so that the next popup or
    // tutorial page can appear. The limit of 12 taps keeps a button that never goes away from
    // holding up the script forever.
    for (int round = 0; round < 12; ++round) {
        bool tapped = false;
        for (const auto& c : host_->ui().tappableControls()) {
            if (!c.interactable || !c.reachable) continue;
            for (const char* n : names)
                if (c.name == n) {
                    touch(c.tapPoint, Vec2(0), kFrame);
                    advance(0.5f);
                    tapped = true;
                    break;
                }
            // The list was taken before the tap and may no longer match the screen, so the next
            // round asks for a new one.
            if (tapped) break;
        }
        if (!tapped) return;
    }
}

void Player::monkey(float seconds) {
    // Everything a restless player does with real input: taps and drags on whatever control is
    // showing, drags anywhere on the screen, and the keys the game reads. After every move the
    // game must still be sound: nothing logged as an error (checked by each frame) and the player
    // inside the world.
    Random chance(options_.seed * 7919 + 17);
    static const char* keys[] = {"w", "a",          "s", "d", "space", "left-shift", "e", "f",
                                 "q", "mouse-left", "r", "p", "1",     "2",          "0", "escape"};
    // The length sets the number of moves, four for each second asked for, and not the game time:
    // a single drag on a control can last up to 1.2 s. A length of 60 makes 240 moves.
    const int rounds = std::max(1, static_cast<int>(seconds / 0.25f));
    int taps = 0, drags = 0, presses = 0, relaunches = 0;
    for (int r = 0; r < rounds; ++r) {
        // Of the twelve values, 0 to 3 tap a control, 4 drags from one, 5 and 6 drag from anywhere
        // on the screen, and 7 to 11 press a key.
        const int what = chance.intRange(0, 11);
        if (what < 5) {
            auto controls = host_->ui().tappableControls();
            std::erase_if(controls,
                          [](const ui::TappableControl& c) { return !c.interactable || !c.reachable; });
            if (controls.empty()) {
                // Nothing to touch while something loads on its own thread: a player waits the
                // moment out, where the fixed frames would race through it.
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                advance(0.25f);
            } else {
                const auto& c =
                    controls[static_cast<std::size_t>(chance.intRange(0, int(controls.size()) - 1))];
                if (what < 4) {
                    touch(c.tapPoint, Vec2(0), kFrame);
                    ++taps;
                } else {
                    // A thumb held on a control and slid away: the stick, the look pad, a slider.
                    touch(c.tapPoint, Vec2(chance.floatRange(-150, 150), chance.floatRange(-150, 150)),
                          chance.floatRange(0.2f, 1.2f));
                    ++drags;
                }
            }
        } else if (what < 7) {
            const IVec2 sz = options_.size;
            const Vec2 at{chance.floatRange(0, float(sz.x)), chance.floatRange(0, float(sz.y))};
            touch(at, Vec2(chance.floatRange(-300, 300), chance.floatRange(-200, 200)), 0.3f);
            ++drags;
        } else {
            pressFor(keys[chance.intRange(0, int(std::size(keys)) - 1)], chance.floatRange(0.05f, 0.6f));
            ++presses;
        }
        // A tap or key may have made the game ask to quit. The game is then ended properly and
        // started again, so the remaining rounds have a host to play on.
        if (host_->runtime().quitRequested()) {
            end(true);
            launch();
            frame();
            ++relaunches;
        }
        checkInWorld();
    }
    std::printf("monkey: %d taps, %d drags, %d keys, %d relaunches\n", taps, drags, presses, relaunches);
}

void Player::checkInWorld() const {
    if (!host_->runtime().hasScene()) return;
    const GameObject* p = player();
    if (!p) return;  // driving, or a scene without one
    const Vec3 at = p->transform().position();
    // Tested for all three axes, because outside the city only the height is compared and an
    // infinite x or z would otherwise pass.
    const bool finite = std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
    bool inside = finite && at.y > kLowestFloor;
    // Only the city has known edges here; in other scenes falling too low is the one way to leave
    // the world.
    if (inside && host_->runtime().scene().name() == "city")
        inside = at.x > -content::city::kHalfWidth - kEdgeSlack &&
                 at.x < content::city::kHalfWidth + kEdgeSlack &&
                 at.z > content::city::kSouthEdge - kEdgeSlack && at.z < content::city::kBankZ + kEdgeSlack;
    if (!inside)
        throw Failure{fmt::format("the player left the world, at {:.1f} {:.1f} {:.1f}", at.x, at.y, at.z)};
}

// Prints one object per line, indented by two spaces for each level, with its component types in
// brackets. Without a root it walks all the roots of the scene.
std::string Player::tree(GameObject* root) const {
    std::string out;
    std::function<void(GameObject&, int)> walk = [&](GameObject& o, int depth) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + o.name;
        if (!o.activeSelf()) out += " (hidden)";
        out += " [";
        bool first = true;
        for (auto& c : o.components()) {
            // The object is dereferenced so that typeid gives the component's actual type. The
            // spelling of the name is up to the compiler and may not match the source.
            std::string t = typeid(*c).name();
            out += (first ? "" : ", ") + t;
            first = false;
        }
        out += "]\n";
        for (Transform* t : o.transform().children()) walk(t->gameObject(), depth + 1);
    };
    if (root)
        walk(*root, 0);
    else
        for (GameObject* r : host_->runtime().scene().roots()) walk(*r, 0);
    return out;
}

std::string Player::stats() const {
    Runtime& rt = host_->runtime();
    // Either system may be missing from the runtime; its count is then printed as 0.
    const auto* physics = rt.findSystem<Physics>();
    const auto* nav = rt.findSystem<Navigation>();
    return fmt::format(
        "objects {}\nsequences {}\ntweens {}\nbodies {}\nagents {}\nrss_mb {}\nstate_hash {:016x}\n",
        rt.scene().objectCount(), rt.sequenceCount(), rt.tweenCount(), physics ? physics->bodyCount() : 0,
        nav ? nav->agentCount() : 0, rssMegabytes(), rt.stateHash());
}

void Player::savePicture(const std::string& file) {
    if (!host_->renderer()) throw Failure{"no window to take a picture with"};
    std::filesystem::create_directories(options_.out);
    const Image img = host_->capture(options_.size);
    const auto path = options_.out / file;
    if (img.empty() || !img.savePng(path.string())) throw Failure{"could not save " + path.string()};
    std::printf("picture %s\n", path.c_str());
}

void Player::execute(const Command& c) {
    const auto& a = c.args;
    // For arguments that must be there and be numeric: the text at this index has to be one that
    // number() can read.
    auto num = [&](std::size_t i) { return *number(a.at(i)); };
    const std::string& n = c.name;
    Input& in = host_->input();

    // Checked before any command runs, so after touch-only the script can no longer use keys or
    // move the player by hand. No command switches this off again.
    if (touchOnly_ && (n == "key" || n == "down" || n == "up" || n == "warp"))
        throw Failure{"'" + n + "' has no place in a run by touch alone"};
    if (n == "touch-only") {
        touchOnly_ = true;
    } else if (n == "wait") {
        markActing();
        advance(num(0));
    } else if (n == "key") {
        markActing();
        pressFor(a[0], a.size() > 1 ? num(1) : kFrame);
    } else if (n == "down") {
        markActing();
        // The key stays down through the following commands until an up line releases it, so a
        // script can hold one key while it does something else.
        if (!in.pressKey(a[0])) throw Failure{"unknown key '" + a[0] + "'"};
        frame();
    } else if (n == "up") {
        markActing();
        if (!in.releaseKey(a[0])) throw Failure{"unknown key '" + a[0] + "'"};
        frame();
    } else if (n == "type") {
        markActing();
        in.typeText(a[0]);
        frame();
    } else if (n == "tap") {
        markActing();
        touch(control(a[0]), Vec2(0), kFrame);
    } else if (n == "hold") {
        markActing();
        touch(control(a[0]), Vec2(0), num(1));
    } else if (n == "drag") {
        markActing();
        touch(control(a[0]), Vec2(num(1), num(2)), num(3));
    } else if (n == "dismiss") {
        markActing();
        dismiss();
    } else if (n == "monkey") {
        markActing();
        monkey(num(0));
    } else if (n == "expect") {
        const std::string text = a[0];
        // Without a time limit the label must be showing already. Expectations step the game only
        // while they are waiting.
        waitFor([&] { return labelShown(text); }, c.within.value_or(0),
                "no visible label contains \"" + text + "\"");
    } else if (n == "expect-no") {
        const std::string text = a[0];
        waitFor([&] { return !labelShown(text); }, c.within.value_or(0),
                "a visible label still contains \"" + text + "\"");
    } else if (n == "expect-shown" || n == "expect-hidden") {
        // An object, not a label: a marker, a seated passenger, a model switched on and off.
        const std::string name = a[0];
        const bool wanted = n == "expect-shown";
        waitFor([&] { return (object(name) != nullptr) == wanted; }, c.within.value_or(0),
                wanted ? "no active object named \"" + name + "\""
                       : "an object named \"" + name + "\" is still active");
    } else if (n == "expect-control" || n == "expect-no-control") {
        // A control that a tap would reach, found as `tap` finds it.
        const std::string name = a[0];
        const bool want = n == "expect-control";
        // Unlike control(), this answers with yes or no instead of throwing, so it can be asked
        // again each frame and can also wait for a control to go away.
        auto showing = [&] {
            for (const auto& t : host_->ui().tappableControls())
                if ((t.name == name || t.text == name) && t.interactable && t.reachable) return true;
            return false;
        };
        waitFor([&] { return showing() == want; }, c.within.value_or(0),
                want ? "no control \"" + name + "\" can be tapped" : "\"" + name + "\" can still be tapped");
    } else if (n == "background") {
        markActing();
        host_->setFocus(false);
        frame();
    } else if (n == "foreground") {
        markActing();
        host_->setFocus(true);
        frame();
    } else if (n == "relaunch" || n == "crash") {
        markActing();
        // A relaunch lets the quit handlers run and a crash does not, so a script can check what
        // survives in the data folder either way.
        end(n == "relaunch");
        launch();
        frame();
    } else if (n == "expect-log") {
        const std::string text = a[0];
        waitFor(
            [&] {
                for (std::size_t i = logMark_; i < log_.size(); ++i)
                    if (log_[i].find(text) != std::string::npos) return true;
                return false;
            },
            c.within.value_or(0), "nothing logged contains \"" + text + "\"");
    } else if (n == "expect-sound") {
        const std::string name = a[0];
        waitFor(
            [&] {
                for (std::size_t i = soundMark_; i < sounds_.size(); ++i)
                    if (sounds_[i] == name) return true;
                return false;
            },
            c.within.value_or(0), "no sound named \"" + name + "\" was played");
    } else if (n == "expect-near") {
        // Of many alike (the crowd) the nearest counts, found again each frame.
        std::string why;
        // waitFor holds the message by reference, so the text that the condition rewrites on each
        // check is what gets reported: the last distance measured, or the name that was not found.
        waitFor(
            [&] {
                GameObject* x = object(a[0]);
                GameObject* y = object(a[1]);
                if (!x || !y) {
                    why = "no object named " + (x ? a[1] : a[0]);
                    return false;
                }
                const float d = distance(x->transform().position(), y->transform().position());
                why = fmt::format("{} and {} are {:.2f} m apart", a[0], a[1], d);
                return d <= num(2);
            },
            c.within.value_or(0), why);
    } else if (n == "expect-far") {
        // Of many alike (the police) the nearest counts, found again each frame.
        waitFor(
            [&] {
                GameObject* x = object(a[0]);
                GameObject* y = object(a[1]);
                // An object that does not exist counts as far away, so one that has despawned
                // satisfies this, whereas expect-near needs both to exist.
                return !x || !y || distance(x->transform().position(), y->transform().position()) >= num(2);
            },
            c.within.value_or(0), fmt::format("{} and {} are still within {} m", a[0], a[1], a[2]));
    } else if (n == "allow-error") {
        allowed_.push_back(a[0]);
    } else if (n == "screen") {
        std::fputs(screenText().c_str(), stdout);
    } else if (n == "tree") {
        GameObject* root = nullptr;
        if (!a.empty() && !(root = object(a[0]))) throw Failure{"no object named " + a[0]};
        std::fputs(tree(root).c_str(), stdout);
    } else if (n == "where") {
        GameObject* o = object(a[0]);
        if (!o) throw Failure{"no object named " + a[0]};
        const Vec3 p = o->transform().position();
        std::printf("%.3f %.3f %.3f\n", p.x, p.y, p.z);
    } else if (n == "stats") {
        std::fputs(stats().c_str(), stdout);
    } else if (n == "shot") {
        savePicture(a[0]);
    } else if (n == "follow") {
        // Walks along with someone (an officer on his beat) until one of many alike (a
        // passer-by) comes within reach of the player.
        markActing();
        GameObject* leader = object(a[0]);
        if (!leader) throw Failure{"no object named " + a[0]};
        // The leader is held by reference rather than looked up by name each time: another object
        // of the same name could become the nearest, and the leader itself may vanish while frames
        // run.
        const engine::Ref<GameObject> held = leader->ref();
        auto near = [&] {
            const GameObject* p = player();
            const GameObject* o = object(a[1]);
            return p && o && distance(p->transform().position(), o->transform().position()) <= num(2);
        };
        // Counted in frames_, because the walking below runs frames of its own through the
        // callback. A limit of 10 s allows 300 frames; it is tested between walks, so a walk
        // already begun is finished first.
        const long until = frames_ + std::lround(c.within.value_or(0) / kFrame);
        while (!near()) {
            if (frames_ >= until)
                throw Failure{fmt::format("no {} came within {} m while following {}", a[1], a[2], a[0])};
            GameObject* p = player();
            GameObject* l = held.get();
            if (!p) throw Failure{"there is no player on foot"};
            if (!l) throw Failure{a[0] + " is gone"};
            // Within 3 m the player stands still and lets one frame pass, so that the leader can
            // move ahead; beyond that he walks to catch up.
            if (distance(p->transform().position(), l->transform().position()) > 3) {
                Steering steer(in, options_.size, [this] { frame(); });
                byTouch(steer);
                if (const std::string why = steer.walkTo(*p, *l); !why.empty()) throw Failure{why};
            } else {
                frame();
            }
        }
    } else if (n == "walk-to" || n == "drive-to" || n == "look-at") {
        markActing();
        GameObject* o = object(a[0]);
        if (!o) throw Failure{"no object named " + a[0]};
        // Steering moves the game on through this callback, so its frames get the same error
        // checks as the others, and a Failure thrown there ends the command.
        Steering steer(in, options_.size, [this] { frame(); });
        byTouch(steer);
        std::string why;
        if (n == "walk-to") {
            GameObject* p = player();
            if (!p) throw Failure{"there is no player on foot"};
            // The optional second argument is handed to walkTo as a distance and is 0 when left
            // out.
            why = steer.walkTo(*p, *o, a.size() > 1 ? num(1) : 0.0f);
        } else if (n == "look-at") {
            why = steer.lookAt(*o, player());
        } else {
            auto* driver = host_->runtime().scene().findObjectOfType<facilities::DriverController>(true);
            facilities::Vehicle* v = driver ? driver->vehicle() : nullptr;
            if (!v) throw Failure{"the player is not driving"};
            why = steer.driveTo(*v, *o);
        }
        // Steering reports trouble as text, and an empty text means it got there. Turning the text
        // into a Failure gives it the script line in the report.
        if (!why.empty()) throw Failure{why};
    } else if (n == "pull-in") {
        // Off the lanes, into a gap: to the point (x, z), lined up with the heading (yaw).
        markActing();
        auto* driver = host_->runtime().scene().findObjectOfType<facilities::DriverController>(true);
        facilities::Vehicle* v = driver ? driver->vehicle() : nullptr;
        if (!v) throw Failure{"the player is not driving"};
        Steering steer(in, options_.size, [this] { frame(); });
        if (touchOnly_)
            steer.useTouch([this](const std::string& name) -> std::optional<Vec2> {
                for (const auto& c : host_->ui().tappableControls())
                    if (c.name == name && c.interactable && c.reachable) return c.rect.center();
                return std::nullopt;
            });
        const std::string why = steer.pullIn(*v, Vec3(num(0), 0, num(1)), num(2));
        if (!why.empty()) throw Failure{why};
    } else if (n == "warp") {
        GameObject* p = player();
        GameObject* o = object(a[0]);
        if (!p) throw Failure{"there is no player"};
        if (!o) throw Failure{"no object named " + a[0]};
        // Only the position is taken over; the player keeps the way he was facing. The frame after
        // it lets the game react before the next command.
        p->transform().setPosition(o->transform().position());
        frame();
    } else if (n == "name") {
        // One of many alike (a townsman of the crowd) gets a name the later lines can follow.
        GameObject* o = object(a[0]);
        if (!o) throw Failure{"no object named " + a[0]};
        // From here on the new name finds just this object, wherever the player goes, while the
        // old name goes on finding the nearest of the others.
        o->name = a[1];
    } else if (n == "resize") {
        markActing();
        if (host_->window()) host_->window()->resize(static_cast<int>(num(0)), static_cast<int>(num(1)));
        // Stored even when there is no window, because pictures, the monkey's drags, steering and
        // the next launch all take their size from here.
        options_.size = {static_cast<int>(num(0)), static_cast<int>(num(1))};
        frame();
    } else {
        throw Failure{"'" + n + "' cannot be played yet in this build"};
    }
}

int Player::run(const std::vector<Command>& script) {
    const Command* current = nullptr;
    try {
        launch();
        frame();
        for (const Command& c : script) {
            // Remembered so that a Failure can be reported with the line it came from. It is
            // cleared after the final shutdown, when an error no longer belongs to any one
            // command.
            current = &c;
            execute(c);
            checkErrors();
        }
        end(true);
        current = nullptr;
        // Shutting down can log errors too, and no frame follows that would notice them.
        checkErrors();
        return 0;
    } catch (const Failure& f) {
        if (current)
            std::printf("line %d: %s: %s\n", current->line, current->name.c_str(), f.reason.c_str());
        else
            std::printf("%s\n", f.reason.c_str());
        // After a normal end there is no host, so the screen and the picture are left out and only
        // the reason is printed.
        if (host_) {
            std::fputs(screenText().c_str(), stdout);
            try {
                savePicture(fmt::format("failure-line-{}.png", current ? current->line : 0));
            } catch (const Failure&) {
            }
        }
        return 1;
    }
}

}  // namespace playtest
