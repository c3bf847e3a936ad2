/*
 * Reads, replaces, removes and sets aside files so that a save interrupted halfway leaves the old
 * content in place. A write goes to a temporary file, is flushed, takes over the real name by a
 * rename, and then the folder is flushed too. A process-wide table, guarded by a mutex, remembers
 * what was made durable so that an identical save can be skipped. Each function here that changes
 * a path first forgets its entry, so a failure partway can't leave a stale one.
 */
#include "engine/storage/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/scene/runtime.hpp"

namespace engine::storage {

namespace fs = std::filesystem;

namespace {
void setError(std::string* error, const std::string& what) {
    if (error) *error = what;
}
/// What this process last wrote to a path and flushed to disk, and the file it became. A save
/// of the same bytes over that very file, untouched since, has nothing to make durable: most
/// checkpoints change the game's record but neither the bags nor the placed objects, and each
/// file replaced costs two waits for the disk.
struct Durable {
    std::size_t hash = 0;
    std::size_t size = 0;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
};
std::mutex gDurableMutex;
std::unordered_map<std::string, Durable>& durable() {
    static std::unordered_map<std::string, Durable> files;
    return files;
}

// A replaced file normally shows in the inode and an edit in place in the modification time, which
// is compared to the nanosecond.
bool sameFile(const struct stat& st, const Durable& d) {
    return st.st_dev == d.device && st.st_ino == d.inode && static_cast<std::size_t>(st.st_size) == d.size &&
           st.st_mtim.tv_sec == d.modified.tv_sec && st.st_mtim.tv_nsec == d.modified.tv_nsec;
}

bool alreadyDurable(const fs::path& path, std::string_view bytes, std::size_t hash) {
    std::lock_guard lock(gDurableMutex);
    const auto it = durable().find(path.string());
    // The cheap comparison comes first; the disk is asked only when hash and size both match.
    if (it == durable().end() || it->second.hash != hash || it->second.size != bytes.size()) return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && sameFile(st, it->second);
}

void noteDurable(const fs::path& path, std::size_t size, std::size_t hash) {
    struct stat st {};
    std::lock_guard lock(gDurableMutex);
    if (::stat(path.c_str(), &st) != 0) {
        // Without a stat there is nothing to compare later, so the entry goes and the next save
        // writes in full.
        durable().erase(path.string());
        return;
    }
    durable()[path.string()] = Durable{hash, size, st.st_dev, st.st_ino, st.st_mtim};
}

void forgetDurable(const fs::path& path) {
    std::lock_guard lock(gDurableMutex);
    durable().erase(path.string());
}

// Flushing a folder is what makes a new, renamed or removed name in it last through a power loss;
// flushing the file covers only its content.
bool syncPath(const fs::path& p, bool directory) {
    const int fd = ::open(p.c_str(), directory ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

fs::path dataFolder() { return Runtime::get().dataFolder(); }

// Returns an empty path for a refused name, which writeFileAtomic() reports as "no path". Only a
// whole ".." part is refused: "a/../b" is, "a..b" isn't.
fs::path inDataFolder(std::string_view fileName) {
    const fs::path name(fileName);
    if (name.empty() || name.is_absolute()) return {};
    for (const auto& part : name)
        if (part == "..") return {};
    return dataFolder() / name;
}

bool writeFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
    std::error_code ec;
    if (path.empty()) {
        setError(error, "no path");
        return false;
    }
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::create_directories(dir, ec);
    if (ec) {
        setError(error, ec.message());
        return false;
    }
    const std::size_t hash = std::hash<std::string_view>{}(bytes);
    if (alreadyDurable(path, bytes, hash)) return true;
    forgetDurable(path);
    // In the same folder as the target, because rename() can't cross file systems.
    const fs::path tmp = path.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    // write() may take only part: if 4096 of 10000 bytes go out, the next turn offers the
    // remaining 5904. An interrupted call is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, std::strerror(errno));
            ::close(fd);
            fs::remove(tmp, ec);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The flush must come before the rename, or a crash could leave the real name on a file whose
    // data never reached the disk.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        setError(error, std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    // Replaces the old file in one step, so a reader opens either the whole old content or the
    // whole new one.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        setError(error, std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    // If the folder can't be flushed the save still succeeds, but nothing is noted, so the next
    // identical save writes again.
    if (syncPath(dir, true)) noteDurable(path, bytes.size(), hash);
    return true;
}

std::optional<std::string> readFile(const fs::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, std::string("cannot open: ") + std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit of ss, not the bad bit of in, so it comes back as an empty
    // string and not as a failure.
    if (in.bad()) {
        setError(error, "read failed");
        return std::nullopt;
    }
    return ss.str();
}

// False with error untouched means there was nothing to remove; false with error set means the
// removal failed.
bool removeFile(const fs::path& path, std::string* error) {
    forgetDurable(path);
    std::error_code ec;
    const bool removed = fs::remove(path, ec);
    if (ec) {
        setError(error, ec.message());
        return false;
    }
    if (removed) syncPath(path.parent_path().empty() ? fs::path(".") : path.parent_path(), true);
    return removed;
}

bool exists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Tries ".bad", then ".bad1" up to ".bad999", and takes the first free name, so earlier copies are
// kept. Gives nothing when the file is absent, the rename fails or all the names are taken.
std::optional<fs::path> keepAside(const fs::path& path) {
    forgetDurable(path);
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    for (int i = 0; i < 1000; ++i) {
        fs::path aside = path.string() + (i == 0 ? ".bad" : ".bad" + std::to_string(i));
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        if (ec) return std::nullopt;
        return aside;
    }
    return std::nullopt;
}

}  // namespace engine::storage
