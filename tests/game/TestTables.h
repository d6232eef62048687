#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

// The small balance tables that the tests of mechanics run on (tests/game/data): a few levels a pasture
// and round numbers, so that an expected value reads off the table and a change of the shipped balance
// leaves these tests alone. Tests of the shipped tables' own properties read FLOCKSTEAD_SOURCE_ASSETS.
inline std::filesystem::path TestTableFolder() {
    return FLOCKSTEAD_TEST_TABLES;
}

// An asset folder that is the source assets with the small tables as its Data: each entry of the source
// assets is linked, Data to the small tables. Made once per test program, removed when it ends.
inline const std::string& TestAssetRoot() {
    struct Folder {
        std::filesystem::path m_Path;
        std::string m_Text;
        Folder() {
            const std::filesystem::path source = FLOCKSTEAD_SOURCE_ASSETS;
            m_Path = std::filesystem::temp_directory_path() /
                     ("flockstead-test-assets-" + std::to_string(::getpid()));
            std::filesystem::remove_all(m_Path);
            std::filesystem::create_directories(m_Path);
            for (const auto& entry : std::filesystem::directory_iterator(source))
                if (entry.path().filename() != "Data")
                    std::filesystem::create_symlink(entry.path(), m_Path / entry.path().filename());
            std::filesystem::create_directory_symlink(TestTableFolder(), m_Path / "Data");
            m_Text = m_Path.string();
        }
        ~Folder() { std::filesystem::remove_all(m_Path); }
    };
    static const Folder folder;
    return folder.m_Text;
}
