// SPDX-License-Identifier: MIT
#pragma once

#include "event.h"
#include "seen.h"

#include <QTemporaryDir>

#include <memory>

class MediaFolder;
class QAction;
class frm_main;

namespace randomuse {

// The real program, in process on the recording backend, in folders of its own:
// it does what an event says through the program's own handlers and actions,
// and tells what it shows.
class Rig
{
public:
    Rig();
    ~Rig();
    Rig(const Rig &) = delete;
    Rig &operator=(const Rig &) = delete;

    QString programFolder() const { return m_programFolder; }
    const Folders &folders() const { return m_folders; }

    void apply(const Event &event);
    Seen seen() const;

private:
    void setFile(const Event &event);
    void trigger(const char *action);

    std::unique_ptr<MediaFolder> m_program;
    std::unique_ptr<MediaFolder> m_spare;
    QTemporaryDir m_empty;
    QString m_programFolder;
    Folders m_folders;
    QString m_startingFolder;
    std::unique_ptr<frm_main> m_window;
};

}
