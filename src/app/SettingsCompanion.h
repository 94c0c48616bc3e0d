#pragma once
// The settings file's companion at work (its file is CompanionFile.h): read after the settings
// file at start-up and written after it at the confirmed exit, by the SettingsFile that owns
// it (mdlIniIoEx.h). It takes its values from, and puts them back into, the speech component
// (its voice), the console's backlight buttons and its company list.

#include "settings/CompanionFile.h"

#include <QString>

#include <optional>

class Messages;
class Speech;
class frmCtl;

namespace mdlIniIoEx {

class SettingsCompanion {
public:
    // `path` empty: nothing is read or written. `speech` may be null (no voice is kept then).
    SettingsCompanion(QString path, Speech* speech) : m_path(std::move(path)), m_speech(speech) {}

    const QString& path() const { return m_path; }

    // Puts back what the file holds: the voice into the speech component, the backlight
    // button (its handler runs, as for a click), and the company of the console's list that
    // has the stored name. No file changes nothing; one that is there but cannot be read tells
    // its failure through `messages`.
    void load(frmCtl& console, Messages& messages);

    // Takes the voice, the backlight and the company and writes the file; the window scale
    // and whatever else the file holds that this run does not set are kept as they are. A
    // failure is told through `messages` unless `quiet`.
    void save(frmCtl& console, bool quiet, Messages& messages);

    // The replay's lead before the first departure, in seconds: what the last load() read
    // (none when the file has none), and what the next save() writes (the owner sets it from
    // the replay before the save).
    std::optional<int> replayLead() const { return m_replayLead; }
    void setReplayLead(int seconds) { m_replayLead = seconds; }

private:
    void showFailure(Messages& messages, frmCtl& console, const FileFailure& failure) const;

    QString m_path;
    Speech* m_speech;
    std::optional<int> m_replayLead;
};

} // namespace mdlIniIoEx
