#include "FileBytes.h"
#include "StoreFixture.h"
#include "engine/store/SaveStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>

using engine::SaveStore;
using file_bytes::ReadBytes;
using store_test::RunInChild;
using store_test::TryOpen;
using store_test::WriteText;

namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;
constexpr int CannotDropRoot = 77;

// Permissions bind every user but root, and the tests may run as root: then the store is opened by a
// child that has given up root for the "nobody" user, and the folder is handed to that user.
class SaveAccessTest : public store_test::StoreFixture {
protected:
    // The refusal seen by an ordinary user; empty (and the test skipped) when root cannot be given up.
    std::string OpenAsOrdinaryUser(const fs::path& path) {
        int status = 0;
        const std::string message = RunInChild(
            [&](int out) {
                if (geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
                    _exit(CannotDropRoot);
                }
                WriteText(out, TryOpen(path));
            },
            &status);
        return status == CannotDropRoot ? "" : message;
    }
};

TEST_F(SaveAccessTest, ASaveThatCannotBeWrittenOrReadIsRefusedAtOpenAndSaysWhy) {
    struct Case {
        const char* Name;
        fs::perms File;
        fs::perms Folder;
        std::string Fragment;
    };
    const fs::perms all = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms readWrite =
        readOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const fs::perms openFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;
    const fs::perms closedFolder = openFolder & ~fs::perms::owner_write;
    const Case cases[] = {
        {"unreadable", fs::perms::none, openFolder, "cannot be read: permission denied"},
        {"read-only", readOnly, openFolder, "is read-only"},
        {"in a read-only folder", readWrite, closedFolder,
         "cannot be written: its folder " + m_Folder.string() + " is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::permissions(m_Folder, all);
        fs::remove(StorePath());
        SaveStore(StorePath().string()).Save("GameLevel", std::int32_t{49});
        const std::string before = ReadBytes(StorePath());
        fs::permissions(StorePath(), c.File);
        if (geteuid() == 0) {
            ASSERT_EQ(chown(m_Folder.c_str(), Nobody, Nobody), 0);
        }
        fs::permissions(m_Folder, c.Folder);

        const std::string message = OpenAsOrdinaryUser(StorePath());
        fs::permissions(m_Folder, all);
        if (message.empty()) {
            GTEST_SKIP() << "running as root, and root could not be given up for an ordinary user";
        }
        EXPECT_NE(message.find("save file " + StorePath().string() + " " + c.Fragment), std::string::npos)
            << message;
        EXPECT_EQ(message.find("damaged"), std::string::npos) << message;
        EXPECT_NE(message.find("left untouched"), std::string::npos) << message;
        fs::permissions(StorePath(), readWrite);
        EXPECT_EQ(ReadBytes(StorePath()), before);
        EXPECT_EQ(fs::directory_iterator(m_Folder)->path().filename(), "save.db") << "nothing was added";
    }
}

} // namespace
