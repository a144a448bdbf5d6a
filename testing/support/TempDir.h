#pragma once

// A folder of a test's own under the system's temporary folder ($TMPDIR or /tmp), created with
// a name no other run can have and removed with everything in it when the object goes.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace wq::testing {

class TempDir {
public:
    /** `prefix` names the folder, so that a folder left by a crashed run shows whose it is. */
    explicit TempDir(const std::string& prefix = "wq-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
        m_root = std::filesystem::canonical(pattern);
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    std::string path() const { return m_root.string(); }
    /** The path of `name` inside the folder. */
    std::string path(const std::string& name) const { return (m_root / name).string(); }
    std::string operator/(const std::string& name) const { return path(name); }

private:
    std::filesystem::path m_root;
};

/** Replaces the file's contents with `bytes`, creating the folders it needs. */
inline void WriteFile(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/** The file's bytes; empty when it cannot be read. */
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace wq::testing
