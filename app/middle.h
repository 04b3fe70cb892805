#pragma once

// The application object: the one object that carries the game between the
// engine and the scenes. cMiddle holds what does not depend on the game's
// content; the game's concrete class derives from it. The constructor makes
// it reachable through g_pMiddle.
//
// It keeps everything that lasts between runs: the player list and the
// active player's data, the achievements, the settings script and the
// in-memory copies of the level files. Every file it writes is replaced
// whole (temporary file, then rename), so that a crash, a full disk or a
// damaged file never costs more than the last change.
//
// It also runs the start-up stages (Init, the splash, the loading screen,
// LoadingComplete), creates every GUI window from its script with its window
// function, opens windows and asks the player questions in the shared
// message box, keeps the lists that level scripts fill, and answers the
// scenes' questions as their cMiddleServices.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/middle_services.h"
#include "app/particle_info.h"
#include "engine/byte_stream.h"
#include "engine/platform_layer.h"

class cPlayer;
class cMessageBoxFunction;
class MessageBoxAction;

namespace qim {
class cTexture;
class cWidget;
class cWindow;
class cWindowFunction;
} // namespace qim

// One entry of the achievement table, in registration order.
struct Achievement {
    std::string m_sId;          // also the text key of its name
    std::string m_sIcon;        // sprite area of its icon
    std::string m_sDescription; // text key of its description
    int32_t m_iValue = 0;
};

class cMiddle : public qim::cApplication, public cMiddleServices {
public:
    // Installs itself as the application services.
    cMiddle();
    // Frees the level buffers, the active player (without saving it), the
    // lists, and lets the weather go.
    ~cMiddle() override;
    cMiddle(const cMiddle&) = delete;
    cMiddle& operator=(const cMiddle&) = delete;

    // The first start-up stage: the seed, the folders and the level buffers.
    // Always 0.
    int Init() override;
    // At the end of the program: saves the active player's data and the
    // player list, then writes "{AppPath}/conf/settings.lua". A failure the
    // player was not told of yet is told by the host (the game's windows are
    // gone). Always 0.
    int SaveSettings() override;
    // The same while the game runs: a failure is told in the game's own box,
    // once (ReportSaveFailure). True when everything was written.
    bool SaveProgress();
    // The menu's Quit: everything is saved first; a failure the player has
    // not heard of is told in the game's box, which asks whether to quit all
    // the same, else the box asks whether to quit.
    void AskToExit();
    // Writes "{AppPath}/profile/info.dat": 0, or 2 when it could not be
    // written (the old file then stays; the failure is logged).
    virtual int SaveProfileIndex();
    // Tells the player in a message box that the active player's last save
    // failed, with the file and the reason; nothing when it did not, or when
    // the player was told already since the last save that succeeded.
    void ReportSaveFailure();

    // A new player with the next free id: entered in the list with the name,
    // "show_train" set, "game_mode" set when the mode text is not empty,
    // saved, and the list saved. The active player does not change.
    virtual std::string NewPlayer(const std::string& name, const std::string& mode);
    // 0 deleted (folder and list entry); 1 no active player; 2 the id is the
    // active player's.
    virtual int DeletePlayer(const std::string& id);
    // Saves and frees the active player unless it has this id, then makes the
    // player of this id active (an empty id: a new player) and loads its data
    // for the engine core's last game mode. A player whose data cannot be
    // saved is kept, unsaved, until a later save writes it or it logs on
    // again. Always 0.
    virtual int LogonPlayer(const std::string& id);
    // "{AppPath}/profile/<id>\"; empty for an empty id or one that is not a
    // player id.
    virtual std::string GetPlayerFolder(const std::string& id);
    // The first id, in id order, whose name is exactly the text; "" if none.
    virtual std::string FindPlayerIdByName(const std::string& name);

    // Appends to the table (duplicates are not checked).
    virtual void AddAchievement(const std::string& id, const std::string& icon, const std::string& description,
                                int value);
    virtual int GetAchievementCount();
    // The index of the first entry with this id; the count when none.
    virtual int FindAchievement(const std::string& id);
    // Fills the popup "level_achieve" with the achievement's icon and name
    // and shows it over whatever is shown; the warnings name what was missing.
    virtual void PopupAchieve(const std::string& id);
    // The popup with the icon "achieve_normal" and the text as it is.
    virtual void PopupAchieveMessage(const std::string& text);
    // Popups come in turn, each shown its whole time, and never over a
    // result window or the tutorial box: the next waiting one is shown
    // when the popup is free and a place for it is clear of them; else it
    // goes on waiting.
    virtual void ShowNextPopup();
    // The shown popup moved where it is clear of those windows; with no such
    // place it is taken down at once, to wait at the head of the queue when
    // asked (a popup nearly over has been seen). False when it is not shown
    // afterwards.
    virtual bool KeepPopupClear(bool requeue = true);
    size_t GetWaitingPopupCount() const { return m_dWaitingPopups.size(); }
    // A window has opened: the shown popup's window is told at once, to
    // move clear of it or be taken down.
    void OnWindowOpened();
    // Posted to the popup's window when a game window has gone, for the
    // next waiting popup: a window is still listed as shown while it hides.
    static constexpr int kPopupMayShowMessage = 6002;
    // Sent to the shown popup's window by OnWindowOpened.
    static constexpr int kPopupKeepClearMessage = 6003;
    // Once per id and game mode: records the unlock in the active player's
    // data, saves it, shows the popup, plays "achieve_done" and tells the host.
    virtual void UnlockAchievement(const std::string& id);

    virtual int GetLevelCount() = 0;
    // The name stored in level buffer i (after its version); "" out of range
    // or for an empty buffer.
    virtual std::string GetLevelName(int index);
    // Reads every level, map, menu and comics file into its buffer; a missing
    // file leaves its buffer empty. Always true.
    virtual bool LoadLevelFiles();
    // Writes every level buffer back to its file; each file that cannot be
    // written is named in a warning.
    virtual void SaveLevelFiles();
    // Each writes one buffer back: 0, or 2 (logged).
    virtual int SaveMapFile();
    virtual int SaveMenuFile();
    virtual int SaveComicsFile();
    // Swap a level buffer with its neighbour; the new index (unchanged at the
    // ends).
    virtual int MoveLevelUp(int index);
    virtual int MoveLevelDown(int index);
    virtual void ClearLevelBuffer(int index);

    // The index of the level whose name is the player's current level of the
    // current level set ("extra_cur_level" while the extra levels are played,
    // else "cur_level"); 0 when none.
    virtual int GetCurLevelIndex();
    // Stores the name of level i (empty out of range) as that current level.
    virtual void SetCurLevel(int index);

    // The sound of an unlock.
    virtual void PlayAchievementSound();

    // The splash has shown its last picture: the GUI texture, then the
    // loading screen with the focus.
    virtual void EndSplash();
    // The loading screen's queue is empty: players, particle looks and level
    // files (the game's class does the rest around it).
    virtual void LoadingComplete();

    // Windows (middle_windows.cpp).
    // Creates the window (replacing one of that name), runs its script and
    // its FillWindow(window), then localises (20), anchors its controls to
    // the screen and tells it it is filled (12). The window stays hidden.
    // FillWindow is cleared before the script runs, so a script without one
    // never fills the window with another window's controls.
    virtual qim::cWindow* LoadWindow(const std::string& name, const std::string& script,
                                     qim::cWindowFunction* function);
    // Opens a registered window, closing the others first unless it is
    // "messagebox"; stores the mode. An unknown name is logged and changes
    // nothing. Always 1.
    int32_t ShowWindow(const std::string& name, int32_t mode) override;
    void CloseAllWindows() override;
    // Fills the message box (icon by the low byte of the flags, buttons by
    // the second byte, the id, the action, owned by the box from here on)
    // and shows it. Always 1 (without a box the action is deleted).
    virtual int ShowMessageBox(int flags, const std::string& text, const std::string& id, MessageBoxAction* action);
    // A window of the game has been hidden: the follow-up of the message
    // box's question by its id and answer.
    virtual void OnMessageBoxResult(const std::string& windowName);
    virtual int GetWindowMode() { return m_iWindowMode; }
    cMessageBoxFunction* GetMessageBox() const { return m_pMessageBox; }
    void SetMessageBox(cMessageBoxFunction* box) { m_pMessageBox = box; }

    // Screens.
    // Does nothing in the data layer; the game's class switches the focus.
    virtual void SwitchWidget(const std::string& name, const std::string& current);
    virtual qim::cWidget* GetFocusedWidget();
    // The engine core's flags.
    void SetRunWhileInactive(bool on);
    void DisableConsole();

    // The bridge to the scripts' ReadTextFile(path, ""); "" when the call
    // failed or gave no text.
    virtual std::string ReadTextFile(const std::string& path);

    // The application services.
    int32_t GetDeveloperFlag() override { return m_iDeveloperFlag; }
    // Three kinds unless the game says otherwise.
    int32_t GetResourceCount() override { return 3; }
    int32_t Random(int32_t lo, int32_t hi) override;
    const sPathPreview* GetPathPreview() override;
    sPathPreview& GetPathPreviewRecord() override { return m_PathPreview; }
    cParticleInfos& GetParticleInfos() override { return m_ParticleInfos; }
    sProfileReading ReadProfileValue(const std::vector<std::string>& keys) override;
    void DrawSideBars(qim::cRenderBatch* batch) override;
    std::string GetActiveGameMode() override;

    // Pieces of the start-up stages. The first stage: "{AppPath}/conf/" and
    // "{AppPath}/profile/" exist, and one empty buffer per level index.
    void CreateFolders();
    void CreateLevelBuffers();
    // Once loading has completed: reads the player list and logs the last
    // player on. A missing list starts empty; a damaged one is moved aside
    // (to the first free "info.dat.damaged.N") and listed again from the
    // player folders whose data reads, and the player is told so; when none
    // reads the list starts empty. Nothing is ever deleted.
    void LoadPlayers();
    // The list alone, as LoadPlayers reads it, with the active id it names;
    // true when a list was read.
    bool LoadProfileIndex(std::string& activeId);

    // The next id for a new player: "plr%03i" of the next number, which then
    // grows; numbers whose id is listed or whose folder exists are passed over.
    std::string TakeNewPlayerId();

    // The seed of the first stage from the local time of day, at whole
    // seconds: the milliseconds since midnight, computed in floats.
    static uint32_t SeedFromTimeOfDay(int hours, int minutes, int seconds);
    // Where Init reads the time of day (hours, minutes, seconds); null
    // restores the local clock.
    static void SetTimeOfDayClock(void (*clock)(int& hours, int& minutes, int& seconds));
    uint32_t GetSeed() const { return m_uSeed; }
    void SetSeed(uint32_t seed) { m_uSeed = seed; }

    cPlayer* GetPlayer() const { return m_pPlayer; }
    const Achievement* GetAchievement(int index) const;

    // Null out of range (or before CreateLevelBuffers).
    qim::cByteStream* GetLevelBuffer(int index);
    // The file a level buffer is read from.
    std::string GetLevelFileName(int index) const { return LevelFilePath(index); }
    int GetLevelBufferCount() const { return static_cast<int>(m_vLevelBuffers.size()); }
    qim::cByteStream* GetMapBuffer() { return m_pMapBuffer.get(); }
    qim::cByteStream* GetExtraMapBuffer() { return m_pExtraMapBuffer.get(); }
    qim::cByteStream* GetMenuBuffer() { return m_pMenuBuffer.get(); }
    qim::cByteStream* GetComicsBuffer() { return m_pComicsBuffer.get(); }
    // The map the level map shows and its editor saves.
    qim::cByteStream* GetCurrentMapBuffer() { return m_pCurrentMapBuffer; }
    // The file a map buffer was read from.
    std::string MapFilePathOf(const qim::cByteStream* buffer) const;
    // The extra map buffer while the extra levels are played, else the map.
    void ChooseCurrentMapBuffer();

    // The extra levels (indexes 50 to 69) are the current set.
    bool m_bExtraLevels;
    // Set by the pause menu when it opens the level guide.
    bool m_bGuideFromPause;
    // Non-zero while developer mode is on: only after LoadingComplete, and
    // only when the engine core was asked for it (FAIRHAVEN_DEVELOPER=1).
    int32_t m_iDeveloperFlag;
    // Set by every cPlayer::Load.
    bool m_bProfileLoaded;
    // Stars gained by the last SetLevelStars.
    int32_t m_iStarGain;
    // Player id -> display name, in id order.
    std::map<std::string, std::string> m_PlayerList;
    int32_t m_iNextPlayerNumber;
    // The last LoadPlayers listed the players again from their folders.
    bool m_bProfileIndexRebuilt = false;
    // The text key of what the main menu tells in a message box when it next
    // shows (empty: nothing).
    std::string m_sStartNotice;
    // The background of the splash and loading screens, red, green, blue,
    // alpha.
    float m_afClearColor[4];
    // The registered texture "widescreen", or null.
    std::shared_ptr<qim::cTexture> m_pSideBarTexture;

    // The tutorial step shown now (the tutorial's own record), or null.
    void* m_pCurrentTutorialStep;
    bool m_bTutorialHold;
    // The path the level screen previews; drawn while it has two points.
    sPathPreview m_PathPreview;

private:
    std::string LevelFilePath(int index) const;
    // Saves the active player, the players kept unsaved and the player list;
    // what failed, for the player, or "".
    std::string SavePlayers();
    // Writes the settings script; false when it could not.
    bool WriteSettingsScript();
    // Both of the above; what failed, for the player, or "".
    std::string SaveAll();
    // Whether the player was told of the failure that the last save met.
    bool IsSaveFailureTold() const;
    void MarkSaveFailureTold();
    void MoveDamagedProfileIndex();
    bool RebuildProfileIndex(std::string& activeId);
    int WriteBuffer(const qim::cByteStream* buffer, const std::string& path);

    cPlayer* m_pPlayer;
    // The player was told that the list, the settings or a player logged
    // off could not be saved, and no save has succeeded since.
    bool m_bOtherSaveFailureTold = false;
    // Players logged off whose data could not be saved.
    std::vector<std::unique_ptr<cPlayer>> m_vUnsavedPlayers;
    uint32_t m_uSeed;
    cMessageBoxFunction* m_pMessageBox;
    int32_t m_iWindowMode;
    cParticleInfos m_ParticleInfos;
    std::vector<Achievement> m_vAchievements;
    // A popup's icon and text.
    struct sPopupEntry {
        std::string m_sSprite;
        std::string m_sText;
    };
    std::deque<sPopupEntry> m_dWaitingPopups;
    sPopupEntry m_ShownPopup;
    // Queued, the icon's sprite checked; then shown if it can be.
    void QueuePopup(const std::string& sprite, const std::string& text);
    std::vector<std::unique_ptr<qim::cByteStream>> m_vLevelBuffers;
    std::unique_ptr<qim::cByteStream> m_pMapBuffer;
    std::unique_ptr<qim::cByteStream> m_pExtraMapBuffer;
    std::unique_ptr<qim::cByteStream> m_pMenuBuffer;
    std::unique_ptr<qim::cByteStream> m_pComicsBuffer;
    qim::cByteStream* m_pCurrentMapBuffer;
};

// The application object while it exists; null before and after.
extern cMiddle* g_pMiddle;
