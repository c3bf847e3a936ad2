#include "content/templates/player/player_sounds.hpp"

#include "engine/audio/synth.hpp"

namespace content {

namespace {

namespace synth = engine::synth;

/// A sole meeting grit: a low thump of the heel and a short scuff of sand under it.
synth::Signal step(float pitch, float scuffHz, std::uint32_t seed, float weight) {
    synth::Signal thump = synth::tone({synth::Wave::Sine, 110 * pitch, 48 * pitch, 0.09f, 0.9f});
    synth::applyDecay(thump, 0.018f + 0.01f * weight, 0.002f);
    synth::Signal heel = synth::lowPass(synth::noise(0.05f, seed, 0.7f), 420 * pitch);
    synth::applyDecay(heel, 0.012f, 0.001f);
    synth::Signal grit = synth::filter(synth::noise(0.13f + 0.05f * weight, seed + 7, 0.5f),
                                       synth::Filter::BandPass, scuffHz, scuffHz * 0.6f, 1.2f);
    synth::applyEnvelope(grit, {0.008f, 0.04f, 0.35f, 0.06f});
    synth::Signal out;
    synth::mixInto(out, thump, 0, 0.8f + 0.4f * weight);
    synth::mixInto(out, heel, 0, 0.6f);
    synth::mixInto(out, grit, 0.006f, 0.45f);
    out = synth::reverb(out, 0.15f, 0.6f, 0.08f);
    // The room's tail is long and faint; a step is over in a quarter of a second.
    out.samples.resize(
        std::min(out.samples.size(), static_cast<std::size_t>(0.25f * static_cast<float>(out.rate))));
    synth::fadeOut(out, 0.04f);
    synth::normalize(out, 0.55f + 0.3f * weight);
    return out;
}

}  // namespace

const std::vector<engine::AudioClip>& footstepClips() {
    static const std::vector<engine::AudioClip> clips = [] {
        struct Variation {
            float pitch, scuff;
            std::uint32_t seed;
        };
        const Variation v[] = {{1.0f, 1500, 11}, {0.93f, 1250, 23}, {1.06f, 1750, 37}, {0.97f, 1380, 41}};
        std::vector<engine::AudioClip> out;
        for (const Variation& s : v)
            out.push_back(synth::toClip("footstep", step(s.pitch, s.scuff, s.seed, 0)));
        return out;
    }();
    return clips;
}

const engine::AudioClip& landingClip() {
    static const engine::AudioClip clip = [] {
        synth::Signal thud = step(0.8f, 1100, 53, 1);
        // Cloth and a second, softer foot a moment after the first.
        synth::Signal cloth = synth::highPass(synth::noise(0.12f, 61, 0.25f), 2400);
        synth::applyEnvelope(cloth, {0.01f, 0.05f, 0.3f, 0.05f});
        synth::mixInto(thud, cloth, 0.01f, 0.5f);
        synth::mixInto(thud, step(0.9f, 1300, 67, 0), 0.07f, 0.5f);
        synth::normalize(thud, 0.85f);
        return synth::toClip("landing", thud);
    }();
    return clip;
}

}  // namespace content
