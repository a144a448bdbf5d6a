#include "platform/registry/Registry.h"
#include "platform/registry/HiveFormat.h"
// The error values have one definition, so the headers that use them combine in any order.
#include "platform/d3d9/D3D9.h"
#include "platform/win/Guid.h"
#include "platform/win/WinError.h"
#include "testing/support/TempDir.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace platform::registry;

static_assert(ERROR_BADDB == 1009 && ERROR_NO_MORE_ITEMS == 259 && E_FAIL < 0);

std::vector<std::string> g_reports;
void CollectReport(const std::string& line) { g_reports.push_back(line); }

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

LONG SetText(HKEY key, const char* name, const std::string& text)
{
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
        static_cast<DWORD>(text.size() + 1));
}

std::string QueryText(HKEY key, const char* name)
{
    char buf[512] = {};
    DWORD size = sizeof buf;
    DWORD type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) != ERROR_SUCCESS)
        return "<failed>";
    return std::string(buf, size ? size - 1 : 0);
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMachineRoot((m_dir / "machine").string());
        SetUserRoot((m_dir / "user" / "orvalis").string());
        g_reports.clear();
        SetDiagnosticSink(&CollectReport);
    }
    void TearDown() override
    {
        SetDiagnosticSink(nullptr);
        SetMachineRoot("");
        SetUserRoot("");
    }

    HKEY Create(HKEY root, const char* path, REGSAM access = KEY_ALL_ACCESS)
    {
        HKEY key = nullptr;
        DWORD disposition = 0;
        EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                      &key, &disposition),
            ERROR_SUCCESS);
        return key;
    }

    wq::testing::TempDir m_folder{"wq-registry"};
    const fs::path& m_dir = m_folder.root();
};

TEST_F(RegistryTest, ValuesAreFoundWithoutCaseAndSizesQueriedFirst)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\WQD_ORVALIS\\");
    ASSERT_EQ(SetText(key, "EmbeddedPath", "E:\\rec\\NONE"), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    HKEY read = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\wqd_orvalis", 0, KEY_READ, &read), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(RegQueryValueExA(read, "EMBEDDEDPATH", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 12u);

    char small[4] = {'x', 'x', 'x', 'x'};
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExA(read, "EmbeddedPath", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size),
        ERROR_MORE_DATA);
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(small[0], 'x');
    EXPECT_EQ(QueryText(read, "embeddedpath"), "E:\\rec\\NONE");
    EXPECT_EQ(RegQueryValueExA(read, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExA(read, "EmbeddedPath", nullptr, nullptr, reinterpret_cast<BYTE*>(small), nullptr),
        ERROR_INVALID_PARAMETER);

    // Opening with another case twice creates nothing new.
    DWORD disposition = 0;
    HKEY again = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Wqd_Orvalis", 0, nullptr, 0, KEY_WRITE, nullptr,
                  &again, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    EXPECT_NE(ReadFile(MachineHivePath()).find("[SOFTWARE\\WQD_ORVALIS]"), std::string::npos);
    RegCloseKey(again);
    RegCloseKey(read);
}

TEST_F(RegistryTest, ReadingAMissingHiveCreatesNothing)
{
    SetMachineRoot((m_dir / "absent" / "registry").string());
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet", 0, KEY_READ, &key),
        ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    char name[64];
    DWORD size = sizeof name;
    HKEY root = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, nullptr, 0, KEY_READ, &root), ERROR_SUCCESS);
    EXPECT_EQ(RegEnumKeyExA(root, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(root);
    EXPECT_FALSE(fs::exists(m_dir / "absent"));
}

TEST_F(RegistryTest, ChangesByAnotherWriterAreSeenAndWritesAreAtomicFiles)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\App");
    ASSERT_EQ(SetText(key, "Name", "first"), ERROR_SUCCESS);
    const std::string path = UserHivePath();
    EXPECT_EQ(path, (m_dir / "user" / "orvalis" / "user.reg").string());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((m_dir / "user" / "orvalis").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // Another process rewrites the file: the next read sees its content.
    std::string text = ReadFile(path);
    const size_t at = text.find("\"first\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 7, "\"second, longer\"");
    WriteFile(path, text);
    EXPECT_EQ(QueryText(key, "name"), "second, longer");
    RegCloseKey(key);
}

TEST_F(RegistryTest, ProcessesWritingAtOnceLoseNothing)
{
    constexpr int kWriters = 3;
    constexpr int kValues = 20;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failures = 0;
            HKEY key = nullptr;
            if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr) != ERROR_SUCCESS)
                ::_exit(2);
            for (int i = 0; i < kValues; ++i) {
                DWORD v = static_cast<DWORD>(w * 1000 + i);
                std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
                failures += RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4) != 0;
            }
            ::_exit(failures ? 1 : 0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "shared", 0, KEY_READ, &key), ERROR_SUCCESS);
    std::set<std::string> names;
    for (DWORD i = 0;; ++i) {
        char name[64];
        DWORD size = sizeof name;
        DWORD value = 0;
        DWORD valueSize = sizeof value;
        LONG rc = RegEnumValueA(key, i, name, &size, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &valueSize);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kWriters * kValues));
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeletingKeysFollowsTheSystemRules)
{
    HKEY leaf = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\WQD_ORVALIS\\Inner");
    ASSERT_EQ(SetText(leaf, "v", "1"), ERROR_SUCCESS);
    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\", 0, KEY_WRITE, &software), ERROR_SUCCESS);

    EXPECT_EQ(RegDeleteKeyA(software, "WQD_ORVALIS"), ERROR_ACCESS_DENIED); // has a subkey
    EXPECT_EQ(RegDeleteKeyA(software, "Nothing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyA(software, "wqd_orvalis\\INNER"), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(leaf, "v"), "<failed>");
    EXPECT_EQ(SetText(leaf, "v", "2"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteKeyA(software, "WQD_ORVALIS"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, ""), ERROR_ACCESS_DENIED);

    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\WQD_ORVALIS", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(leaf), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(leaf), ERROR_INVALID_HANDLE);
    RegCloseKey(software);
}

TEST_F(RegistryTest, HandlesGetOnlyTheRightsAskedFor)
{
    Create(HKEY_CURRENT_USER, "K");
    struct Case {
        REGSAM access;
        bool canRead, canWrite, canEnumerate, canCreate;
    };
    const Case cases[] = {
        {KEY_READ, true, false, true, false},
        {KEY_WRITE, false, true, false, true},
        {KEY_SET_VALUE, false, true, false, false},
        {KEY_QUERY_VALUE, true, false, false, false},
        {KEY_ALL_ACCESS, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.access);
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "K", 0, c.access, &key), ERROR_SUCCESS);
        const LONG denied = ERROR_ACCESS_DENIED;
        EXPECT_EQ(SetText(key, "v", "x"), c.canWrite ? ERROR_SUCCESS : denied);
        DWORD size = 0;
        LONG rc = RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size);
        EXPECT_TRUE(c.canRead ? rc != denied : rc == denied);
        char name[16];
        size = sizeof name;
        rc = RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(c.canEnumerate ? rc != denied : rc == denied);
        HKEY sub = nullptr;
        rc = RegCreateKeyExA(key, "Sub", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr);
        EXPECT_EQ(rc, c.canCreate ? ERROR_SUCCESS : denied);
        RegCloseKey(sub);
        if (c.canCreate) {
            EXPECT_EQ(RegDeleteKeyA(key, "Sub"), ERROR_SUCCESS);
        }
        RegCloseKey(key);
    }
    HKEY bad = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x1234));
    HKEY out = nullptr;
    EXPECT_EQ(RegOpenKeyExA(bad, "K", 0, KEY_READ, &out), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "K", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, std::string(256, 'a').c_str(), 0, KEY_READ, &out),
        ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, EnumerationListsKeysByNameAndValuesInOrder)
{
    HKEY root = Create(HKEY_CURRENT_USER, "Enum");
    for (const char* sub : {"beta", "Alpha", "gamma"})
        RegCloseKey(Create(root, sub));
    const DWORD one = 1;
    RegSetValueExA(root, "Second", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
    SetText(root, "First", "a long text");

    std::vector<std::string> keys;
    char name[64];
    DWORD size = 0;
    for (DWORD i = 0;; ++i) {
        size = sizeof name;
        if (RegEnumKeyExA(root, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        EXPECT_EQ(size, std::strlen(name));
        keys.push_back(name);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    size = 5; // "Alpha" needs 6 with its NUL
    EXPECT_EQ(RegEnumKeyExA(root, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    DWORD type = 0;
    BYTE data[4];
    DWORD dataSize = sizeof data;
    size = sizeof name;
    EXPECT_EQ(RegEnumValueA(root, 0, name, &size, nullptr, &type, data, &dataSize), ERROR_SUCCESS);
    EXPECT_EQ(std::string(name), "Second");
    EXPECT_EQ(type, REG_DWORD);
    size = sizeof name;
    dataSize = sizeof data;
    EXPECT_EQ(RegEnumValueA(root, 1, name, &size, nullptr, &type, data, &dataSize), ERROR_MORE_DATA);
    EXPECT_EQ(dataSize, 12u);
    size = sizeof name;
    EXPECT_EQ(RegEnumValueA(root, 2, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(root);
}

TEST_F(RegistryTest, DamagedHiveIsReportedAndKeptWhenReplaced)
{
    const std::string path = MachineHivePath();
    const std::string damaged = "[Keep]\n\"a\"=dword:0x00000007\n\"b\"=dword:broken\n[Lost]\n";
    WriteFile(path, damaged);

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Keep", 0, KEY_READ, &key), ERROR_BADDB);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Keep", 0, KEY_READ, &key), ERROR_BADDB);
    ASSERT_EQ(g_reports.size(), 1u); // once per damaged file, not per read
    EXPECT_NE(g_reports[0].find(path), std::string::npos);
    EXPECT_NE(g_reports[0].find("line 3"), std::string::npos);
    EXPECT_EQ(ReadFile(path), damaged);

    HKEY created = Create(HKEY_LOCAL_MACHINE, "New");
    ASSERT_NE(created, nullptr);
    RegCloseKey(created);
    EXPECT_EQ(ReadFile(path + ".bad"), damaged);
    ASSERT_EQ(g_reports.size(), 2u);
    EXPECT_NE(g_reports[1].find(path + ".bad"), std::string::npos);

    // What was read before the fault survives; the rest is only in the kept copy.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "keep", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0;
    DWORD size = sizeof value;
    EXPECT_EQ(RegQueryValueExA(key, "A", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(value, 7u);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Lost", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, AHiveFileLargerThanTheBoundIsDamagedAndNotRead)
{
    const std::string path = MachineHivePath();
    WriteFile(path, "[Keep]\n");
    std::filesystem::resize_file(path, platform::registry::kMaxHiveBytes + 1); // no blocks on the disk
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Keep", 0, KEY_READ, &key), ERROR_BADDB);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_NE(g_reports[0].find("larger than 64 MiB"), std::string::npos) << g_reports[0];
}

} // namespace
