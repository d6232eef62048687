#include "engine/store/SaveTransfer.h"

#include "FileBytes.h"
#include "StoreFixture.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sqlite3.h>

namespace {

using engine::SaveStore;
using engine::SaveTransfer;
using engine::StoreError;
using store_test::StoreFixture;
namespace fs = std::filesystem;

using file_bytes::ReadBytes;
using file_bytes::WriteBytes;

void Execute(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << sql << ": " << message;
}

class SaveTransferTest : public StoreFixture {
protected:
    fs::path Other(const char* name) const { return m_Folder / name; }

    // An exported save with coins = `coins`, made by a store of its own.
    fs::path ExportedSave(std::int64_t coins) {
        const fs::path path = Other("exported.db");
        SaveStore source(Other("source.db").string());
        source.Save("Coins", coins);
        SaveTransfer::Export(source, path.string());
        return path;
    }

    // What importing `file` into a store holding coins = 5 says; the store must still hold 5 after. A
    // check of the file beforehand refuses it for the same reason.
    std::string ImportRefusal(const fs::path& file, engine::ImportRefusal* reason = nullptr) {
        SaveStore store(StorePath().string());
        store.Save("Coins", std::int64_t{5});
        std::optional<engine::ImportRefusal> checked;
        try {
            SaveTransfer::Check(store, file.string());
        } catch (const engine::ImportError& error) {
            checked = error.Reason();
        }
        EXPECT_FALSE(fs::exists(StorePath().string() + ".import"));
        try {
            SaveTransfer::Import(store, file.string());
        } catch (const engine::ImportError& error) {
            EXPECT_EQ(store.Load<std::int64_t>("Coins"), 5);
            EXPECT_FALSE(fs::exists(StorePath().string() + ".import"));
            EXPECT_EQ(checked, error.Reason()) << "the check and the import disagree";
            if (reason != nullptr)
                *reason = error.Reason();
            return error.what();
        }
        ADD_FAILURE() << "imported " << file;
        return "";
    }
};

TEST_F(SaveTransferTest, AnExportedSaveImportsIntoAnotherStoreWithEveryValue) {
    const fs::path exported = Other("exported.db");
    {
        SaveStore source(Other("source.db").string());
        source.Save("Coins", std::int64_t{123456789012});
        source.Save("Level", std::int32_t{7});
        source.Save("Speed", 1.25);
        source.Save("IsChinese", true);
        SaveTransfer::Export(source, exported.string());
        EXPECT_FALSE(fs::exists(exported.string() + "-wal"));
    }
    SaveStore store(StorePath().string());
    store.Save("Coins", std::int64_t{1});
    store.Save("OnlyHere", std::int32_t{3});
    SaveTransfer::Import(store, exported.string());
    EXPECT_EQ(store.Load<std::int64_t>("Coins"), 123456789012);
    EXPECT_EQ(store.Load<std::int32_t>("Level"), 7);
    EXPECT_EQ(store.Load<double>("Speed"), 1.25);
    EXPECT_TRUE(store.Load<bool>("IsChinese"));
    EXPECT_FALSE(store.HasKey("OnlyHere"));
    store.Save("Coins", std::int64_t{2});
    EXPECT_EQ(store.Load<std::int64_t>("Coins"), 2);
}

TEST_F(SaveTransferTest, TheImportedSaveIsWhatTheGameOpensNextTime) {
    const fs::path exported = ExportedSave(42);
    {
        SaveStore store(StorePath().string());
        store.Save("Coins", std::int64_t{1});
        SaveTransfer::Import(store, exported.string());
    }
    SaveStore reopened(StorePath().string());
    EXPECT_EQ(reopened.Load<std::int64_t>("Coins"), 42);
}

TEST_F(SaveTransferTest, AReadOnlyFileImports) {
    const fs::path exported = ExportedSave(42);
    fs::permissions(exported, fs::perms::owner_read);
    SaveStore store(StorePath().string());
    SaveTransfer::Import(store, exported.string());
    EXPECT_EQ(store.Load<std::int64_t>("Coins"), 42);
    store.Save("Coins", std::int64_t{43});
    EXPECT_EQ(store.Load<std::int64_t>("Coins"), 43);
}

TEST_F(SaveTransferTest, AnExportHoldsOnlyCommittedSaves) {
    const fs::path exported = Other("exported.db");
    SaveStore source(Other("source.db").string());
    source.Save("Coins", std::int64_t{10});
    EXPECT_THROW(
        {
            SaveStore::Transaction transaction(source);
            source.Save("Coins", std::int64_t{11});
            SaveTransfer::Export(source, exported.string());
        },
        StoreError);
    SaveTransfer::Export(source, exported.string());
    SaveStore copy(exported.string());
    EXPECT_EQ(copy.Load<std::int64_t>("Coins"), 10);
}

using Reason = engine::ImportRefusal;

struct RefusedCase {
    const char* Name;
    void (*Make)(const fs::path& file, const fs::path& exported);
    const char* Says;
    Reason Why;
};

const RefusedCase kRefusedCases[] = {
    {"NotADatabase", [](const fs::path& file, const fs::path&) { WriteBytes(file, "a farm, surely"); },
     "not an SQLite database", Reason::Foreign},
    {"CutShort",
     [](const fs::path& file, const fs::path& exported) {
         WriteBytes(file, ReadBytes(exported).substr(0, 1500));
     },
     "truncated", Reason::Damaged},
    {"PagesOverwritten",
     [](const fs::path& file, const fs::path& exported) {
         std::string bytes = ReadBytes(exported);
         for (std::size_t at = 4096; at < bytes.size(); ++at) {
             bytes[at] = static_cast<char>(0x5a);
         }
         WriteBytes(file, bytes);
     },
     "damaged", Reason::Damaged},
    {"ForeignDatabase",
     [](const fs::path& file, const fs::path&) {
         Execute(file, "CREATE TABLE photos(name TEXT, data BLOB)");
     },
     "other tables", Reason::Foreign},
    {"EmptyDatabase", [](const fs::path& file, const fs::path&) { WriteBytes(file, ""); },
     "holds no saved values", Reason::Foreign},
    {"UnknownValueType",
     [](const fs::path& file, const fs::path& exported) {
         fs::copy_file(exported, file);
         Execute(file, "UPDATE kv SET type = 9");
     },
     "cannot be read", Reason::Foreign},
    {"IntOutOfRange",
     [](const fs::path& file, const fs::path& exported) {
         fs::copy_file(exported, file);
         Execute(file, "INSERT INTO kv VALUES('Level', 0, 4294967296)");
     },
     "cannot be read", Reason::Foreign},
    {"CutToItsFirstBytes",
     [](const fs::path& file, const fs::path& exported) {
         WriteBytes(file, ReadBytes(exported).substr(0, 10));
     },
     "truncated", Reason::Damaged},
};

class RefusedImport : public SaveTransferTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedImport, IsRefusedForThePlayerAndTheSaveStays) {
    const fs::path exported = ExportedSave(99);
    const fs::path file = Other("chosen.db");
    GetParam().Make(file, exported);
    Reason why = Reason::Unreadable;
    const std::string message = ImportRefusal(file, &why);
    EXPECT_EQ(why, GetParam().Why) << message;
    EXPECT_EQ(message.rfind("chosen.db cannot be imported: it ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().Says), std::string::npos) << message;
    EXPECT_NE(message.find("your save was left untouched"), std::string::npos) << message;
    EXPECT_EQ(message.find(StorePath().string()), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedImport, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SaveTransferTest, AMissingFileIsRefused) {
    Reason why = Reason::Foreign;
    const std::string message = ImportRefusal(Other("gone.db"), &why);
    EXPECT_EQ(why, Reason::Unreadable);
    EXPECT_NE(message.find("gone.db cannot be imported"), std::string::npos) << message;
}

TEST_F(SaveTransferTest, ExportNamesCarryTheGameAndTheUtcTime) {
    EXPECT_EQ(SaveTransfer::ExportName("flockstead", 1766593801.7), "flockstead-save-20251224-163001.db");
}

} // namespace
