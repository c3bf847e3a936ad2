/*
 * Compares the version in a remote settings document with the launcher's and, on a difference,
 * brings up the update prompt. Each check runs beginCheck, then a read whose answer goes to decide
 * or decideManually; both first let take copy the document into the fields and labels, since the
 * version test and the later UpdateCLICK read those fields. The loading indicator is switched on
 * in beginCheck and off again at the end of both deciders and in failed, so a new way out of a
 * read has to switch it off too.
 */
#include "game/interface/online/new_update_ui.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/ui/label.hpp"
#include "facilities/rest/open_link.hpp"
#include "facilities/rest/rest_client.hpp"
#include "game/interface/ads/vantor_data.hpp"
#include "game/interface/launcher/launcher.hpp"
#include "game/interface/panels/fade_background.hpp"
#include "game/interface/panels/panel_motion.hpp"

namespace rest = facilities::rest;

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}
void write(const engine::Ref<engine::ui::Label>& l, const std::string& text) {
    if (auto* label = l.get()) label->text = text;
}
}  // namespace

// Collapsing the panel first gives OpenPanelAnimation a zero scale to grow from; it has to come
// before the check, which may lead to that motion.
void NewUpdateUI::onStart() {
    if (auto* panel = UpPanel.get()) panel->transform().setLocalScale({0, 0, 0});
    CheckUpdate();
}

bool NewUpdateUI::beginCheck() {
    // Asked of the address, not of the network: the shipped document and a server on this
    // machine answer without one.
    if (!rest::canReach(database_url + "/.json")) {
        engine::logWarning("Error. Check internet connection!");
        return false;
    }
    show(loadingUI, true);
    return true;
}

void NewUpdateUI::CheckUpdate() {
    if (beginCheck()) read_data();
}

void NewUpdateUI::CheckUpdatemanually() {
    if (beginCheck()) read_dataManual();
}

void NewUpdateUI::read_data() {
    // The handlers call through self without a null test: they rely on the client dropping the
    // answer once the component passed as the second argument is gone.
    engine::Ref<NewUpdateUI> self(this);
    rest::RestClient::get()
        .getJson<AppSettingsFB>(database_url + "/.json", this)
        .then([self](AppSettingsFB& s) { self->decide(s); })
        .fail([self](const rest::Error& e) { self->failed(e.message); });
}

void NewUpdateUI::read_dataManual() {
    engine::Ref<NewUpdateUI> self(this);
    rest::RestClient::get()
        .getJson<AppSettingsFB>(database_url + "/.json", this)
        .then([self](AppSettingsFB& s) { self->decideManually(s); })
        .fail([self](const rest::Error& e) { self->failed(e.message); });
}

void NewUpdateUI::failed(const std::string& message) {
    engine::logWarning(message);
    show(loadingUI, false);
}

void NewUpdateUI::take(const AppSettingsFB& s, bool manual) {
    appsettingsfb = s;
    Description = s.Description;
    Version = s.Version;
    Urlweb = s.Url;
    News = s.News;
    show(CancelBTN, s.cancelable);
    write(DescriptionTMP, Description);
    // Only a manual check hands the advertising identifiers on; after the automatic one the shared
    // holder keeps what it had.
    if (manual)
        if (auto* holder = VantorData::online.get()) {
            holder->BannerAdID = s.BannerAdID;
            holder->InterstitialAdID = s.InterstitialAdID;
            holder->RewardAdID = s.RewardAdID;
            holder->TestDeviceID = s.TestDeviceID;
        }
    write(NewsTMP, News);
}

void NewUpdateUI::decide(const AppSettingsFB& s) {
    take(s, false);
    // With no launcher the version is empty, so a document with any version text counts as an
    // update. The test is plain inequality: 1.2 against 1.3 opens the prompt whichever side is the
    // higher.
    const std::string ours = launcher ? launcher->GameVersion : std::string();
    if (Version != ours)
        start(updateSequence());
    else if (auto* l = launcher.get())
        l->OnNews();
    show(loadingUI, false);
}

void NewUpdateUI::decideManually(const AppSettingsFB& s) {
    take(s, true);
    const std::string ours = launcher ? launcher->GameVersion : std::string();
    if (Version != ours) {
        engine::logInfo("Please Update Your Game");
        engine::logInfo(s.cancelable ? "True" : "False");
        OpenPanelAnimation();
        show(UpdateUI, true);
    }
    show(loadingUI, false);
}

engine::Sequence NewUpdateUI::updateSequence() {
    co_await engine::seconds(1);
    if (auto* l = launcher.get()) l->popUpSFX();
    OpenPanelAnimation();
    show(UpdateUI, true);
}

void NewUpdateUI::UpdateCLICK() { rest::openWebLink(Urlweb); }

void NewUpdateUI::CancelCLICK() { ClosePanelAnimation(); }

void NewUpdateUI::ClosePanelAnimation() {
    if (auto* panel = UpPanel.get()) panels::scaleTo(*panel, {0, 0, 0}, _Time, engine::Ease::InBack);
    if (auto* fade = fadeBackground.get()) fade->CloseFade();
}

void NewUpdateUI::OpenPanelAnimation() {
    if (auto* bg = BlackBG.get()) showDimmingBackground(*bg);
    if (auto* panel = UpPanel.get()) panels::scaleTo(*panel, {1, 1, 0}, _Time, engine::Ease::InOutQuint);
}

void NewUpdateUI::OpenNotiPanelAnimation() {
    if (auto* bg = BlackBG.get()) showDimmingBackground(*bg);
    if (auto* panel = NewsUI.get()) panels::scaleTo(*panel, {1, 1, 0}, _Time, engine::Ease::InOutQuint);
}

void NewUpdateUI::OnNews() { start(newsSequence()); }

// The news text was already written by take, so nothing is read here: the loading indicator just
// covers the one-second wait before the panel appears.
engine::Sequence NewUpdateUI::newsSequence() {
    show(UpdateUI, false);
    OpenNotiPanelAnimation();
    show(loadingUI, true);
    co_await engine::seconds(1);
    if (auto* l = launcher.get()) l->popUpSFX();
    show(NewsUI, true);
    show(loadingUI, false);
}

void NewUpdateUI::OnCancelNews() {
    ClosePanelAnimation();
    show(NewsUI, false);
}
