#pragma once

// A player's data: one JSON document per game mode (0 "single", 1 "multi",
// 2 "relax"), kept in the player's folder as "middle<mode>.dat": the CRC-32
// of the payload, then one zlib stream of the styled JSON text and one NUL.
// Only the active player's document is in memory; other parts read and
// write single values of it through cProfileValue.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Json {
class Value;
}

class cPlayer {
public:
    // An empty id takes the application object's next "plr%03i" id. The
    // player's folder is created when it is missing.
    explicit cPlayer(const std::string& id);
    // The document goes without being saved.
    ~cPlayer();
    cPlayer(const cPlayer&) = delete;
    cPlayer& operator=(const cPlayer&) = delete;

    // 0 loaded; 2 no such file (or it cannot be opened); 3 empty, too short
    // or not a JSON object; 6 checksum mismatch; a negative zlib code. On any
    // failure the document starts empty; "game_mode" always names the mode.
    // Progress that is not on disk yet is never dropped by a load: it is
    // saved first, and when that fails the document is kept in memory (the
    // mode's own, for a load of another mode) and taken again, as loaded (0),
    // when its mode is loaded, until a save writes it.
    int Load(int mode);
    // Writes the document for the mode last loaded, and every document of
    // another mode still kept unsaved. False when one of them could not be
    // written: its old file then stays as it was, and the document waits for
    // the next save.
    bool Save();
    // The document differs from its file as last read or written (values
    // read but never set do not count), or a save of it or of another mode's
    // document is owed.
    bool HasUnsavedChanges() const;

    // The display name from the player list; an id not listed is entered
    // there with an empty name.
    std::string GetName();
    // "game_mode" = "single", "multi" or "relax" for the modes 0, 1, 2.
    void StoreGameMode();

    const std::string& GetId() const { return m_sId; }
    int GetGameMode() const { return m_iGameMode; }
    Json::Value& GetData() { return *m_pData; }
    // The data file of a mode ("" without a valid id).
    std::string GetDataFile(int mode) const;

    // Why the last save failed (the file and the reason); empty when it
    // succeeded. The document stays in memory, so the next save writes it all.
    const std::string& GetSaveError() const { return m_sSaveError; }
    // The player has been told of the failure of the saves since the last
    // one that succeeded: a failure is told once.
    bool IsSaveFailureTold() const { return m_bSaveFailureTold; }
    void SetSaveFailureTold() { m_bSaveFailureTold = true; }

private:
    struct sKept;
    bool WriteModeFile(int mode, const Json::Value& document, bool& keepDamagedCopy);
    void TakeKept(int mode);
    int ReadModeFile(int mode);

    std::string m_sSaveError;
    std::string m_sId;
    Json::Value* m_pData;
    int32_t m_iGameMode;
    // The last Load found a damaged file: it is moved aside (".bad", or
    // ".bad.N" when that is taken) before the first save over it, so that the
    // old progress can still be mended.
    bool m_bKeepDamagedCopy;
    // The document as its file holds it (after the last load or save), so
    // that a load can tell progress not on disk yet.
    std::unique_ptr<Json::Value> m_pOnDisk;
    // The last save of the document failed.
    bool m_bSaveOwed;
    bool m_bSaveFailureTold;
    // Documents of other modes that could not be saved, by mode.
    std::map<int, std::unique_ptr<sKept>> m_Kept;
};

// A handle on one node of the active player's document. Values of another
// type than a reader expects read like absent ones (0, "" or false); no
// reader ever fails.
class cProfileValue {
public:
    explicit cProfileValue(Json::Value* node = nullptr) : m_pNode(node) {}

    void SetBool(bool value);
    // Stored as a 64-bit JSON integer.
    void SetInt(int64_t value);
    void SetUInt(uint32_t value);
    void SetReal(double value);
    // A null text stores the empty text.
    void SetString(const char* value);
    void SetString(const std::string& value);
    void SetNull();

    // An integer in range, a real truncated, a flag as 0 or 1; else 0.
    int AsInt() const;
    // A non-negative integer or real in range, a flag; else 0.
    uint32_t AsUInt() const;
    // A number or a flag; else 0.
    float AsFloat() const;
    // A text; a number or a flag written as text; else "".
    std::string AsString() const;
    // Null, an empty array or an empty object.
    bool IsEmpty() const;

    // False without an active player.
    bool IsValid() const { return m_pNode != nullptr; }
    Json::Value* GetNode() const { return m_pNode; }

private:
    Json::Value* m_pNode;
};

// document[key1][key2][key3] of the active player: every missing member on
// the way is created, and a node of another kind than an object becomes an
// empty one. Without an active player the handle is empty.
cProfileValue GetProfileValue(const std::string& key);
cProfileValue GetProfileValue(const std::string& key1, const std::string& key2);
cProfileValue GetProfileValue(const std::string& key1, const std::string& key2, const std::string& key3);

// The member of an object node (a node of another kind becomes an object).
Json::Value& ProfileMember(Json::Value& node, const std::string& key);
