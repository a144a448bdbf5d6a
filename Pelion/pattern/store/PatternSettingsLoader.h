#pragma once

// The pattern settings: the display options every viewer and time bar of the pattern view
// follows (the process's ViewerDisplayOption and TimeBarDisplayOption). Stored per account user
// as the 20 rows of Tbl_PatternDisplayOption; the older file "pattern.xml" is only read, once, to
// import it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wq {
class VmsConfigHandler;
class CMsgVmsPatternDisplayOption;
}

class IPatternSettingsLoader {
public:
    /** Applies the stored settings to the two display-option objects. */
    virtual bool Load(const std::u16string& key) = 0;
    /** Stores the current settings of the two objects. */
    virtual bool Save(const std::u16string& key) = 0;

protected:
    ~IPatternSettingsLoader() = default;
};

class PatternSettingsXmlLoader : public IPatternSettingsLoader {
public:
    /** False for a missing, unreadable or empty file (nothing changed). */
    bool Load(const std::u16string& path) override;
    /** Writes the file; false when it cannot be written. */
    bool Save(const std::u16string& path) override;
    /** Appends the whole file text. */
    bool ToXml(std::u16string& text) const;
    /** Applies the options of a file text holding exactly one `wq:pattern_settings`. */
    bool ParseSettings(const std::u16string& text);
};

class PatternSettingsDbLoader : public IPatternSettingsLoader {
public:
    /** Without a handler the process's store is used. */
    explicit PatternSettingsDbLoader(std::shared_ptr<wq::VmsConfigHandler> store = nullptr);

    /** Applies the user's stored rows; a row not stored leaves its options. True. */
    bool Load(const std::u16string& user) override;
    /** Load in two halves, for a start that reads on the settings writer's thread and applies
     *  on the user-interface thread: the user's stored rows, read from `store` where the caller
     *  runs (nothing applied), ... */
    static std::vector<wq::CMsgVmsPatternDisplayOption> ReadStored(wq::VmsConfigHandler& store,
                                                                   const std::u16string& user);
    /** ... and those rows applied to the two display-option objects (user-interface thread). */
    static void ApplyStored(const std::vector<wq::CMsgVmsPatternDisplayOption>& rows);
    /** Replaces the user's 20 rows in one transaction; false when the store refused. */
    bool Save(const std::u16string& user) override;

    /** Told on the store's writer thread whether the rows went in. */
    using Stored = std::function<void(bool stored)>;
    /** As Save, on the store's writer thread: the options as they stand now are taken at once,
     *  and the user's id is looked up and the rows replaced there. */
    void SaveLater(const std::u16string& user, Stored stored);
    /** The settings writer's key of the user's rows. */
    static std::string WriteKey(const std::u16string& user);

private:
    static std::vector<wq::CMsgVmsPatternDisplayOption> CurrentRows();
    static bool Write(wq::VmsConfigHandler& store, const std::u16string& user,
                      std::vector<wq::CMsgVmsPatternDisplayOption> rows);
    std::shared_ptr<wq::VmsConfigHandler> Store() const;
    std::shared_ptr<wq::VmsConfigHandler> m_store;
};

/** The largest number of blocks with which a pattern may run at high speed, from the
 *  resource-monitor bounds; false (and `out` unchanged) when the row cannot be read. */
bool LoadViewerSpeedBound(int32_t& out, std::shared_ptr<wq::VmsConfigHandler> store = nullptr);
