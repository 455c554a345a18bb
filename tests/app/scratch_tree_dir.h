// A temporary folder that holds the tree file for as long as a test runs, so that tests never write
// beside the test programs or into each other's files.
#pragma once

#include <QTemporaryDir>

#include "app/dir_tree_ctrl.h"

class ScratchTreeDir {
public:
    ScratchTreeDir() {
        if (m_dir.isValid()) CDirTreeCtrl::SetTreeDirectory(m_dir.path().toStdString());
    }
    ~ScratchTreeDir() { CDirTreeCtrl::SetTreeDirectory(""); }
    ScratchTreeDir(const ScratchTreeDir&) = delete;
    ScratchTreeDir& operator=(const ScratchTreeDir&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
