#include "engine/core/SaveExchange.h"

#include "engine/core/Platform.h"
#include "engine/store/SaveTransfer.h"

#include <filesystem>
#include <utility>

namespace engine {

namespace {

SaveExchange* g_Current = nullptr;

ExchangeResult ResultOf(ImportRefusal refusal) {
    switch (refusal) {
    case ImportRefusal::Foreign:
        return ExchangeResult::Foreign;
    case ImportRefusal::Damaged:
        return ExchangeResult::Damaged;
    case ImportRefusal::Unreadable:
        break;
    }
    return ExchangeResult::Failed;
}

// Runs a store operation and tells how it went: Done with `place`, or why not.
template <class Work> ExchangeOutcome Attempt(const std::string& place, Work work) {
    try {
        if (!SaveStore::HasCurrent())
            return {ExchangeResult::Failed, "no save is open"};
        work(SaveStore::Current());
        return {ExchangeResult::Done, place};
    } catch (const ImportError& refused) {
        return {ResultOf(refused.Reason()), refused.what()};
    } catch (const StoreError& failed) {
        return {ExchangeResult::Failed, failed.what()};
    }
}

} // namespace

SaveExchange::~SaveExchange() {
    if (g_Current == this)
        g_Current = nullptr;
}

SaveExchange* SaveExchange::Current() {
    return g_Current;
}

void SaveExchange::SetCurrent(SaveExchange* exchange) {
    g_Current = exchange;
}

void SaveExchange::Export(Callback done) {
    Later([this, done = std::move(done)] {
        std::string place;
        ExchangeOutcome outcome = Attempt("", [&](const SaveStore& store) { place = Deliver(store); });
        if (outcome.m_Result == ExchangeResult::Done)
            outcome.m_Text = place;
        done(outcome);
    });
}

void SaveExchange::ChooseImport(const std::string& prompt, Callback checked) {
    auto chosen = [this, checked](const std::string& file) {
        Later([file, checked] {
            checked(Attempt(file, [&](const SaveStore& store) { SaveTransfer::Check(store, file); }));
        });
    };
    auto none = [this, checked](const std::string& where) {
        Later([where, checked] { checked({ExchangeResult::NoFile, where}); });
    };
    Pick(prompt, std::move(chosen), std::move(none));
}

void SaveExchange::Import(std::string file, Callback refused) {
    Later([this, file = std::move(file), refused = std::move(refused)] {
        const ExchangeOutcome outcome = ImportNow(file);
        if (outcome.m_Result != ExchangeResult::Done)
            refused(outcome);
    });
}

ExchangeOutcome SaveExchange::ExportTo(const std::string& target) {
    return Attempt(target, [&](const SaveStore& store) { SaveTransfer::Export(store, target); });
}

ExchangeOutcome SaveExchange::ImportNow(const std::string& file) {
    const ExchangeOutcome outcome =
        Attempt(file, [&](SaveStore& store) { SaveTransfer::Import(store, file); });
    if (outcome.m_Result == ExchangeResult::Done) {
        // What was asked of the old game is dropped with it.
        m_Pending.clear();
        ++m_Restarts;
        Restart();
    }
    return outcome;
}

void SaveExchange::RunPending() {
    // Work may ask for more work (and an import drops what is left), so the list is taken first.
    std::vector<std::function<void()>> work = std::move(m_Pending);
    m_Pending.clear();
    const int restarts = m_Restarts;
    for (auto& step : work) {
        if (m_Restarts != restarts)
            return;
        step();
    }
}

void SaveExchange::Later(std::function<void()> work) {
    m_Pending.push_back(std::move(work));
}

FolderSaveExchange::FolderSaveExchange(std::string folder, std::string game, std::function<void()> restart)
    : m_Folder(std::move(folder)), m_Game(std::move(game)), m_Restart(std::move(restart)) {}

std::string FolderSaveExchange::ImportPath() const {
    return (std::filesystem::path(m_Folder) / (m_Game + "-import.db")).string();
}

std::string FolderSaveExchange::Deliver(const SaveStore& store) {
    const std::string target =
        (std::filesystem::path(m_Folder) / SaveTransfer::ExportName(m_Game, Platform::Get().NowSeconds()))
            .string();
    SaveTransfer::Export(store, target);
    return target;
}

void FolderSaveExchange::Pick(const std::string&, std::function<void(const std::string& file)> chosen,
                              std::function<void(const std::string& where)> none) {
    const std::string path = ImportPath();
    std::error_code error;
    if (std::filesystem::exists(path, error))
        chosen(path);
    else
        none(path);
}

} // namespace engine
