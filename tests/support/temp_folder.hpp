/*
 * Each instance owns one directory: the helpers resolve names inside it, and the destructor
 * deletes it.
 */
#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

class TempFolder {
public:
    TempFolder() {
        // The counter separates folders within a process, the process id those of concurrent
        // processes.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("khanpura-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a killed run may have left a folder of this name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // Without owner rights on the folder its entries could not be removed; ec keeps filesystem
        // errors from throwing out of the destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Nullopt means the file would not open; an empty file gives an empty string.
    std::optional<std::string> read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool has(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
};
