/*
 * Builds the scene that asks how advertisements may be chosen, and acts on the answer.
 * buildConsentScene lays out a card with two buttons and wires both to a ConsentForm on the
 * scene's root object. Pressing one stores the choice with the advertising facility and then loads
 * the scene the player came from. The layout is decided once, when the scene is built, from the
 * shape of the screen at that moment.
 */
#include "facilities/ads/consent_scene.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_system.hpp"

namespace facilities::ads {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;

// Records the choice before asking for the next scene. The facility must be installed, since
// Advertising::get throws otherwise. With no earlier scene recorded, as when the game opens on
// this one, it goes to build index 0.
void ConsentForm::choose(ConsentStatus status) {
    auto& ads = Advertising::get();
    ads.setConsent(status);
    engine::logInfo("advertising: consent recorded");
    auto& rt = gameObject().scene().runtime();
    if (ads.sceneBeforeConsent().empty())
        rt.loadScene(0);
    else
        rt.loadScene(ads.sceneBeforeConsent());
}

namespace {

/// A dusk wash behind the card, so the scene reads as part of the game.
engine::TexturePtr wash() {
    // Colour changes only from row to row, so a few columns are enough; the backdrop element is
    // stretched over the canvas.
    engine::Image img(4, 64);
    for (int y = 0; y < img.height; ++y) {
        // Dividing by height - 1 makes both ends exact: row 0 gives 0 and row 63 gives 1. The
        // height must therefore stay above one.
        const float t = static_cast<float>(y) / (img.height - 1);
        // Pictures hold sRGB, so the two ends are written as a paint program shows them.
        const engine::Color c = engine::lerp(engine::Color(0x2b / 255.0f, 0x25 / 255.0f, 0x50 / 255.0f),
                                             engine::Color(0xd4 / 255.0f, 0x60 / 255.0f, 0x6a / 255.0f), t);
        for (int x = 0; x < img.width; ++x) img.set(x, y, c);
    }
    return std::make_shared<engine::Texture>(std::move(img), engine::TextureFilter::Linear,
                                             engine::TextureWrap::Clamp);
}

const char* statusText(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Personalised:
            return "Your choice now: chosen for you.";
        case ConsentStatus::NonPersonalised:
            return "Your choice now: kept general.";
        case ConsentStatus::Unknown:
            return "You have not chosen yet.";
    }
    return "";
}

}  // namespace

void buildConsentScene(engine::Scene& scene) {
    auto& root = scene.create("Consent");
    auto& form = root.add<ConsentForm>();

    engine::GameObject& canvas = theme::canvas(scene, "Consent Canvas", 10);
    engine::GameObject& back = ui::makeElement(canvas, "Backdrop");
    ui::rectOf(back).stretch();
    auto& img = back.add<ui::ImageView>();
    img.sprite = ui::Sprite::whole(wash());
    // The backdrop is only decoration and should not catch pointer input.
    img.raycastTarget = false;

    const auto& th = theme::current();
    // Narrower and taller on a portrait screen, so nothing runs off its sides.
    const auto* ui = engine::Runtime::exists() ? engine::Runtime::get().findSystem<ui::UiSystem>() : nullptr;
    // Without a UI system, or on a square screen, the landscape layout is used.
    const bool portrait = ui && ui->screenSize().y > ui->screenSize().x;
    engine::GameObject& card =
        theme::card(canvas, "Consent Card", portrait ? engine::Vec2{660, 640} : engine::Vec2{780, 480});
    auto& col = card.add<ui::VerticalLayout>();
    // The padding leaves 640 - 72 = 568 units of height in portrait. The rows take 46 + 230 + 30 +
    // 156 and three gaps of 16, 510 in all; landscape needs 372 of 408. Check these sums when
    // adding a row.
    col.padding = ui::Padding::all(36);
    col.spacing = 16;
    col.controlChildWidth = col.forceExpandWidth = true;

    auto& title = theme::label(card, "Title", "Your advertising choice", th.titleFontSize);
    title.style.bold = true;
    title.gameObject().add<ui::LayoutElement>().preferredSize = {-1, 46};
    auto& body =
        theme::label(card, "Explanation",
                     "Khanpura shows advertisements for invented local businesses, made by the game itself. "
                     "Nothing about you leaves this device. May the game pick them by where you go and what "
                     "you do in town, or should they stay general?",
                     th.fontSize);
    body.style.vAlign = ui::VAlign::Top;
    body.color = th.textMuted;
    // The portrait card is narrower, 588 units inside its padding against 708, so the text wraps
    // onto more lines and gets more height.
    body.gameObject().add<ui::LayoutElement>().preferredSize = {-1, portrait ? 230.0f : 180.0f};
    // Checks that the facility is there first, because get() throws without it; the scene can then
    // still be built and shows that no choice was made.
    const ConsentStatus now = engine::Runtime::exists() && engine::Runtime::get().findSystem<Advertising>()
                                  ? Advertising::get().consent()
                                  : ConsentStatus::Unknown;
    auto& status = theme::label(card, "Status", statusText(now), th.smallFontSize);
    status.color = th.accent;
    status.gameObject().add<ui::LayoutElement>().preferredSize = {-1, 30};

    engine::GameObject& buttons = ui::makeElement(card, "Buttons");
    buttons.add<ui::LayoutElement>().preferredSize = {-1, 68};
    // Held by the common base type, so the settings below apply to whichever layout is added.
    ui::LinearLayout* row = nullptr;
    if (portrait) {
        // Stacked buttons need two heights of 68 and the gap of 20, which makes 156.
        buttons.get<ui::LayoutElement>()->preferredSize = {-1, 156};
        row = &buttons.add<ui::VerticalLayout>();
    } else {
        row = &buttons.add<ui::HorizontalLayout>();
    }
    row->spacing = 20;
    row->controlChildWidth = row->forceExpandWidth = true;
    row->controlChildHeight = row->forceExpandHeight = true;
    auto& accept = theme::button(buttons, "Consent Accept Button", "Pick them for me",
                                 theme::ButtonKind::Primary, "check", {320, 68});
    auto& decline = theme::button(buttons, "Consent Decline Button", "Keep them general",
                                  theme::ButtonKind::Secondary, "close", {320, 68});
    // The lambdas outlive this function, so they capture this reference object by value and not
    // the local form.
    engine::Ref<ConsentForm> f = &form;
    accept.onClick.subscribe([f] { f->choose(ConsentStatus::Personalised); }, &accept);
    decline.onClick.subscribe([f] { f->choose(ConsentStatus::NonPersonalised); }, &decline);
}

}  // namespace facilities::ads
