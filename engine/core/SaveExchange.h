#pragma once

#include "engine/store/SaveStore.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// How a save's export, or a chosen file's check or import, went. On Done the text is where the export
// went or the chosen file; on NoFile where a file to import is looked for; otherwise the reason, for
// logs and scripts (the game says it in its own words).
enum class ExchangeResult { Done, NoFile, Foreign, Damaged, Failed };

struct ExchangeOutcome {
    ExchangeResult m_Result = ExchangeResult::Failed;
    std::string m_Text;
};

// Taking the save out of the game as a file, and a file in as the save, as the platform lets the player
// do it: the window writes and reads files in the save's folder, a web page downloads the save and
// uploads a file. The game asks the current exchange; the exchange does the work between frames, once
// the frame's saves are committed (the frame loop calls RunPending), and tells the game's callback there.
class SaveExchange {
public:
    using Callback = std::function<void(const ExchangeOutcome&)>;

    SaveExchange() = default;
    virtual ~SaveExchange();
    SaveExchange(const SaveExchange&) = delete;
    SaveExchange& operator=(const SaveExchange&) = delete;

    // The exchange of the running game, or nullptr; one that is destroyed stops being the current one.
    static SaveExchange* Current();
    static void SetCurrent(SaveExchange* exchange);

    // Writes a consistent copy of what the current store has committed where the player can take it;
    // `done` hears where it went.
    void Export(Callback done);
    // Asks the player for a file to import and checks it as the import would; `checked` hears whether
    // it would be taken (Done, with the file to import). A player who picks nothing hears nothing.
    // `prompt` is the choice in the player's words, for a platform that must ask for a tap of its own.
    void ChooseImport(const std::string& prompt, Callback checked);
    // Puts a chosen file in place of the save and starts the game again on it. When the file is refused
    // or cannot take the save's place, `refused` hears why, the save stays as it was and the game goes on.
    void Import(std::string file, Callback refused);

    // The same at once, for the console between frames: an export to `target`, an import of `file`
    // (which restarts the game on it).
    static ExchangeOutcome ExportTo(const std::string& target);
    ExchangeOutcome ImportNow(const std::string& file);

    // Does what was asked since the last call; frame loops call it between frames.
    void RunPending();

protected:
    // Hands the player a copy of the store; returns where it went (shown to the player). Throws StoreError.
    virtual std::string Deliver(const SaveStore& store) = 0;
    // Asks the player for a file (`prompt` says what for): `chosen` with a path the process can read, at
    // once or later between frames; `none` with where a file is looked for, when there is none to take.
    virtual void Pick(const std::string& prompt, std::function<void(const std::string& file)> chosen,
                      std::function<void(const std::string& where)> none) = 0;
    // The save has been replaced: the game starts again on it (the old game's state must not reach it).
    virtual void Restart() = 0;

private:
    void Later(std::function<void()> work);
    std::vector<std::function<void()>> m_Pending;
    int m_Restarts = 0;
};

// The window's exchange: an export is a new file in `folder` (the save's folder) named by the game's
// name and the time; an import takes the file "<game>-import.db" there.
class FolderSaveExchange : public SaveExchange {
public:
    FolderSaveExchange(std::string folder, std::string game, std::function<void()> restart);
    // The file the window imports from.
    std::string ImportPath() const;

protected:
    std::string Deliver(const SaveStore& store) override;
    void Pick(const std::string& prompt, std::function<void(const std::string& file)> chosen,
              std::function<void(const std::string& where)> none) override;
    void Restart() override { m_Restart(); }

private:
    std::string m_Folder;
    std::string m_Game;
    std::function<void()> m_Restart;
};

} // namespace engine
