#include "app/player.h"

#include <json/json.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstring>
#include <exception>

#include "app/format_string.h"
#include "app/json_nesting.h"
#include "app/middle.h"
#include "app/profile_index.h"
#include "engine/binary_file.h"
#include "engine/compression.h"
#include "engine/file_system.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/log_once.h"
#include "platform/host/files.h"

namespace {

const char kSender[] = "cMiddle";
const char kLoadSender[] = "cPlayer::Load";

// What the log shows of a loaded document.
const size_t kLoggedProfileBytes = 256;
// Far larger than any document the game writes: a bigger one is damaged,
// and inflating it must not stall the start.
const size_t kMaxDocumentBytes = 4u << 20;

// Far deeper than any document the game writes.
const int kMaxDocumentDepth = 256;

const char* const kModeNames[] = {"single", "multi", "relax"};

// A damaged file is read again at every logon and mode change; its fault is
// news only the first time, so each file and content is logged once.
bool FirstRefusalOf(const std::string& path, const qim::cByteStream& content) {
    const std::vector<uint8_t>& bytes = content.GetData();
    return qim::FirstReportOf("player data\n" + path + '\n' + std::to_string(bytes.size()) + ':' +
                              std::to_string(qim::Crc32(bytes.data(), bytes.size())));
}

std::string FolderOf(const std::string& id) {
    if (g_pMiddle)
        return g_pMiddle->GetPlayerFolder(id);
    return IsValidPlayerId(id) ? AppendBackslash("{AppPath}/profile/" + id) : std::string();
}

bool ParseDocument(const char* begin, const char* end, Json::Value& document, std::string& errors) {
    // Bounded before the reader sees it, so that reading, writing and freeing
    // the document never run out of stack.
    if (JsonNestedDeeperThan(begin, static_cast<size_t>(end - begin), kMaxDocumentDepth)) {
        errors = "The document is nested deeper than 256 levels";
        return false;
    }
    try {
        Json::Reader reader;
        if (reader.parse(begin, end, document))
            return true;
        errors = reader.getFormattedErrorMessages();
    } catch (const std::exception& e) {
        errors = e.what();
    }
    return false;
}

bool IsNumber(const Json::Value& v) {
    return v.type() == Json::intValue || v.type() == Json::uintValue || v.type() == Json::realValue;
}

// Null, or an object of nothing but such: what reads through GetProfileValue
// leave behind where nothing was stored.
bool IsBlank(const Json::Value& v) {
    if (v.isNull())
        return true;
    if (!v.isObject())
        return false;
    for (const std::string& name : v.getMemberNames())
        if (!IsBlank(v[name]))
            return false;
    return true;
}

// The same progress: equal but for blank members that one side lacks, and
// for the kind of integer a number is kept as.
bool SameProgress(const Json::Value& a, const Json::Value& b) {
    if (a.isObject() || b.isObject()) {
        if (!a.isObject() || !b.isObject())
            return IsBlank(a) && IsBlank(b);
        for (const std::string& name : a.getMemberNames())
            if (!(b.isMember(name) ? SameProgress(a[name], b[name]) : IsBlank(a[name])))
                return false;
        for (const std::string& name : b.getMemberNames())
            if (!a.isMember(name) && !IsBlank(b[name]))
                return false;
        return true;
    }
    if (IsNumber(a) && IsNumber(b)) {
        if (a.type() != Json::realValue && b.type() != Json::realValue) {
            if (a.isInt64() && b.isInt64())
                return a.asInt64() == b.asInt64();
            return a.isUInt64() && b.isUInt64() && a.asUInt64() == b.asUInt64();
        }
        return a.asDouble() == b.asDouble();
    }
    return a == b;
}

bool WriteDocument(const Json::Value& document, std::string& text) {
    try {
        Json::StyledWriter writer;
        text = writer.write(document);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// A document of another mode that could not be saved.
struct cPlayer::sKept {
    Json::Value m_Document;
    bool m_bKeepDamagedCopy = false;
};

cPlayer::cPlayer(const std::string& id)
    : m_sId(id),
      m_pData(new Json::Value()),
      m_iGameMode(0),
      m_bKeepDamagedCopy(false),
      m_bSaveOwed(false),
      m_bSaveFailureTold(false) {
    if (m_sId.empty() && g_pMiddle)
        m_sId = g_pMiddle->TakeNewPlayerId();
    if (!IsValidPlayerId(m_sId)) {
        qim::Log(kSender, QIM_LOG_WARNING, "Player id '%s' refused: no folder is made for it", m_sId);
        return;
    }
    const std::string folder = FolderOf(m_sId);
    if (!qim::FolderExists(qim::cPath(folder)))
        qim::CreateFolder(folder);
}

cPlayer::~cPlayer() { delete m_pData; }

std::string cPlayer::GetDataFile(int mode) const {
    const std::string folder = FolderOf(m_sId);
    return folder.empty() ? folder : folder + qim::Format("middle%i.dat", mode);
}

bool cPlayer::HasUnsavedChanges() const {
    return m_bSaveOwed || !m_Kept.empty() || (m_pOnDisk && !SameProgress(*m_pData, *m_pOnDisk));
}

void cPlayer::TakeKept(int mode) {
    auto kept = m_Kept.find(mode);
    m_iGameMode = mode;
    m_pData->swap(kept->second->m_Document);
    m_bKeepDamagedCopy = kept->second->m_bKeepDamagedCopy;
    m_Kept.erase(kept);
    m_bSaveOwed = true;
    StoreGameMode();
}

int cPlayer::Load(int mode) {
    if (g_pMiddle)
        g_pMiddle->m_bProfileLoaded = true;
    // What was won and not written yet goes to disk before the file is read
    // again; what cannot be written stays in memory.
    if (m_pOnDisk && HasUnsavedChanges())
        Save();
    if (m_bSaveOwed) {
        if (mode == m_iGameMode) {
            qim::Log(kSender, QIM_LOG_WARNING, "The unsaved data of '%s' is kept: %s is not read again", m_sId,
                     qim::cPath(GetDataFile(mode)).GetFullPath());
            StoreGameMode();
            return qim::FILE_RESULT_OK;
        }
        std::unique_ptr<sKept> kept(new sKept);
        kept->m_Document.swap(*m_pData);
        kept->m_bKeepDamagedCopy = m_bKeepDamagedCopy;
        m_Kept[m_iGameMode] = std::move(kept);
        m_bSaveOwed = false;
    }
    if (m_Kept.count(mode) != 0) {
        qim::Log(kSender, QIM_LOG_WARNING, "The unsaved data of '%s' is taken again: %s is not read", m_sId,
                 qim::cPath(GetDataFile(mode)).GetFullPath());
        TakeKept(mode);
        return qim::FILE_RESULT_OK;
    }
    m_iGameMode = mode;
    m_bKeepDamagedCopy = false;
    m_bSaveOwed = false;
    *m_pData = Json::Value();
    const int result = ReadModeFile(mode);
    // Whatever the read gave is what the file holds, as far as a save is
    // concerned: an empty start over a damaged file is no progress.
    m_pOnDisk.reset(new Json::Value(*m_pData));
    return result;
}

int cPlayer::ReadModeFile(int mode) {
    const std::string file = GetDataFile(mode);
    if (file.empty()) {
        StoreGameMode();
        return qim::FILE_RESULT_CANNOT_OPEN;
    }
    const qim::cPath path(file);
    // A mode the player has not played yet has no file: new, not a fault
    // for the log.
    if (!qim::FileExists(path)) {
        StoreGameMode();
        return qim::FILE_RESULT_CANNOT_OPEN;
    }
    qim::cByteStream stream;
    const int read = qim::ReadFileBuffer(&stream, path, true);
    if (read != qim::FILE_RESULT_OK) {
        // A file that is there but unreadable is damaged; a missing one is new.
        m_bKeepDamagedCopy = read != qim::FILE_RESULT_CANNOT_OPEN || qim::FileExists(path);
        StoreGameMode();
        return read;
    }

    int inflated = 0;
    const qim::cByteStream plain =
        qim::Uncompress(stream.GetData().data(), stream.GetSize(), &inflated, kMaxDocumentBytes);
    if (inflated != 0) {
        if (FirstRefusalOf(path.GetFullPath(), stream))
            qim::Log(kSender, QIM_LOG_WARNING, "%s does not inflate to a document of at most %s bytes (%i)",
                     path.GetFullPath(), std::to_string(kMaxDocumentBytes), inflated);
        m_bKeepDamagedCopy = true;
        StoreGameMode();
        return inflated;
    }
    // The text ends at the first NUL (or with the payload).
    const char* first = plain.IsEmpty() ? "" : reinterpret_cast<const char*>(plain.GetData().data());
    const char* nul = static_cast<const char*>(std::memchr(first, 0, plain.GetSize()));
    const char* last = nul ? nul : first + plain.GetSize();
    // Its start and its size: the whole text at every mode start would make
    // the log grow with the player's progress.
    const size_t length = static_cast<size_t>(last - first);
    if (length <= kLoggedProfileBytes)
        qim::Log(kSender, QIM_LOG_INFO, "Profile: '%s'", std::string(first, last));
    else
        qim::Log(kSender, QIM_LOG_INFO, "Profile: '%s...' (%s bytes)", std::string(first, kLoggedProfileBytes),
                 std::to_string(length));

    Json::Value document;
    std::string errors;
    if (!ParseDocument(first, last, document, errors) || !(document.isObject() || document.isNull())) {
        if (errors.empty())
            errors = "the document is not an object";
        if (FirstRefusalOf(path.GetFullPath(), stream))
            qim::Log(kLoadSender, QIM_LOG_WARNING, "%s: %s", path.GetFullPath(), errors);
        m_bKeepDamagedCopy = true;
        StoreGameMode();
        return qim::FILE_RESULT_EMPTY;
    }
    m_pData->swap(document);
    StoreGameMode();
    return qim::FILE_RESULT_OK;
}

bool cPlayer::WriteModeFile(int mode, const Json::Value& document, bool& keepDamagedCopy) {
    const std::string file = GetDataFile(mode);
    if (file.empty()) {
        qim::Log(kSender, QIM_LOG_WARNING, "Player id '%s' refused: its data is not saved", m_sId);
        return false;
    }
    std::string text;
    if (!WriteDocument(document, text)) {
        qim::Log(kSender, QIM_LOG_WARNING, "Cannot write the data of '%s'", m_sId);
        return false;
    }
    // The text goes with its terminating NUL.
    const qim::cByteStream packed = qim::Compress(text.c_str(), text.size() + 1);
    if (packed.IsEmpty()) {
        qim::Log(kSender, QIM_LOG_WARNING, "Cannot compress the data of '%s': %s is left as it was", m_sId,
                 qim::cPath(file).GetFullPath());
        return false;
    }

    const qim::cPath path(file);
    if (keepDamagedCopy) {
        // Moved, not copied: a file that cannot be read cannot be copied
        // either (an empty one, say), and the player must not be asked again.
        if (qim::FileExists(path)) {
            std::string aside = file + ".bad";
            for (int n = 1; qim::FileExists(qim::cPath(aside)) && n < 1000; ++n)
                aside = file + qim::Format(".bad.%i", n);
            const qim::cPath copy(aside);
            if (qim::FileExists(copy) || plat::RenameFile(path.GetFullPath(), copy.GetFullPath()) != 0) {
                qim::Log(kSender, QIM_LOG_WARNING, "Cannot move the damaged %s aside: it is left as it was",
                         path.GetFullPath());
                m_sSaveError = PlayerFacingPath(path.GetFullPath()) + ": the damaged file cannot be moved aside";
                return false;
            }
            qim::Log(kSender, QIM_LOG_WARNING, "The damaged %s is kept as %s", path.GetFullPath(), copy.GetFullPath());
        }
        keepDamagedCopy = false;
    }

    errno = 0;
    if (qim::WriteBinaryFile(&packed, path, true) != qim::FILE_RESULT_OK) {
        const int error = errno;
        m_sSaveError = PlayerFacingPath(path.GetFullPath()) + ": " +
                       (error ? std::strerror(error) : "the file cannot be written");
        qim::Log(kSender, QIM_LOG_WARNING, "Cannot write %s: it is left as it was (%s)", path.GetFullPath(),
                 error ? std::strerror(error) : "write error");
        return false;
    }
    return true;
}

bool cPlayer::Save() {
    bool saved = WriteModeFile(m_iGameMode, *m_pData, m_bKeepDamagedCopy);
    m_bSaveOwed = !saved;
    if (saved)
        m_pOnDisk.reset(new Json::Value(*m_pData));
    for (auto kept = m_Kept.begin(); kept != m_Kept.end();) {
        if (WriteModeFile(kept->first, kept->second->m_Document, kept->second->m_bKeepDamagedCopy)) {
            kept = m_Kept.erase(kept);
        } else {
            saved = false;
            ++kept;
        }
    }
    if (saved) {
        m_sSaveError.clear();
        m_bSaveFailureTold = false;
    }
    return saved;
}

std::string cPlayer::GetName() {
    if (!g_pMiddle || !IsValidPlayerId(m_sId))
        return std::string();
    // Entered with an empty name when missing.
    return g_pMiddle->m_PlayerList[m_sId];
}

void cPlayer::StoreGameMode() {
    if (m_iGameMode >= 0 && m_iGameMode <= 2)
        ProfileMember(*m_pData, "game_mode") = kModeNames[m_iGameMode];
}

Json::Value& ProfileMember(Json::Value& node, const std::string& key) {
    if (!node.isObject())
        node = Json::Value(Json::objectValue);
    return node[key];
}

namespace {

Json::Value* ActiveDocument() {
    cPlayer* player = g_pMiddle ? g_pMiddle->GetPlayer() : nullptr;
    return player ? &player->GetData() : nullptr;
}

} // namespace

cProfileValue GetProfileValue(const std::string& key) {
    Json::Value* root = ActiveDocument();
    return cProfileValue(root ? &ProfileMember(*root, key) : nullptr);
}

cProfileValue GetProfileValue(const std::string& key1, const std::string& key2) {
    Json::Value* root = ActiveDocument();
    return cProfileValue(root ? &ProfileMember(ProfileMember(*root, key1), key2) : nullptr);
}

cProfileValue GetProfileValue(const std::string& key1, const std::string& key2, const std::string& key3) {
    Json::Value* root = ActiveDocument();
    return cProfileValue(root ? &ProfileMember(ProfileMember(ProfileMember(*root, key1), key2), key3) : nullptr);
}

void cProfileValue::SetBool(bool value) {
    if (m_pNode)
        *m_pNode = value;
}

void cProfileValue::SetInt(int64_t value) {
    if (m_pNode)
        *m_pNode = Json::Value(static_cast<Json::Int64>(value));
}

void cProfileValue::SetUInt(uint32_t value) {
    if (m_pNode)
        *m_pNode = Json::Value(static_cast<Json::UInt>(value));
}

void cProfileValue::SetReal(double value) {
    if (m_pNode)
        *m_pNode = Json::Value(value);
}

void cProfileValue::SetString(const char* value) { SetString(std::string(value ? value : "")); }

void cProfileValue::SetString(const std::string& value) {
    if (m_pNode)
        *m_pNode = Json::Value(value);
}

void cProfileValue::SetNull() {
    if (m_pNode)
        *m_pNode = Json::Value();
}

// The readers follow jsoncpp's conversions wherever jsoncpp gives a value,
// and read 0 or "" wherever it would throw.
int cProfileValue::AsInt() const {
    if (!m_pNode)
        return 0;
    switch (m_pNode->type()) {
    case Json::intValue:
    case Json::uintValue:
        return m_pNode->isInt() ? m_pNode->asInt() : 0;
    case Json::realValue: {
        const double d = m_pNode->asDouble();
        return d >= INT_MIN && d <= INT_MAX ? static_cast<int>(d) : 0;
    }
    case Json::booleanValue:
        return m_pNode->asBool() ? 1 : 0;
    default:
        return 0;
    }
}

uint32_t cProfileValue::AsUInt() const {
    if (!m_pNode)
        return 0;
    switch (m_pNode->type()) {
    case Json::intValue:
    case Json::uintValue:
        return m_pNode->isUInt() ? m_pNode->asUInt() : 0;
    case Json::realValue: {
        const double d = m_pNode->asDouble();
        return d >= 0.0 && d <= UINT_MAX ? static_cast<uint32_t>(d) : 0;
    }
    case Json::booleanValue:
        return m_pNode->asBool() ? 1 : 0;
    default:
        return 0;
    }
}

namespace {

float AsFloatOf(const Json::Value& node) {
    switch (node.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue: {
        const double d = node.asDouble();
        return d >= -FLT_MAX && d <= FLT_MAX ? static_cast<float>(d) : 0.0f;
    }
    case Json::booleanValue:
        return node.asBool() ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

} // namespace

float cProfileValue::AsFloat() const { return m_pNode ? AsFloatOf(*m_pNode) : 0.0f; }

std::string cProfileValue::AsString() const {
    if (!m_pNode || m_pNode->isArray() || m_pNode->isObject())
        return std::string();
    return m_pNode->asString();
}

bool cProfileValue::IsEmpty() const { return !m_pNode || m_pNode->empty(); }
