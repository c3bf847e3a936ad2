#pragma once
// Options for a host that runs the simulation on its own: no window (so nothing is drawn) and no
// sound device.
#include <cstdint>
#include <filesystem>
#include <utility>

#include "engine/platform/host.hpp"

inline engine::HostOptions headlessOptions(std::uint64_t seed, std::filesystem::path dataFolder = {}) {
    engine::HostOptions o;
    o.window = false;
    o.sound = false;
    o.seed = seed;
    o.dataFolder = std::move(dataFolder);
    return o;
}
