// The document: owner of the polling engine, the SNMP engine and the configuration header for the
// whole run, and the first step of every shut-down.
#pragma once

#include <QString>

#include "platform/win_types.h"

class CMainFrame;

class CLanterwickDoc {
public:
    CLanterwickDoc();
    ~CLanterwickDoc();
    CLanterwickDoc(const CLanterwickDoc&) = delete;
    CLanterwickDoc& operator=(const CLanterwickDoc&) = delete;

    // The new-document step: the title becomes string 57711.
    BOOL OnNewDocument();
    // Opens the document file of the command line; FALSE when it cannot be read or is empty.
    BOOL OnOpenDocument(const QString& path);
    // Stops the engines (polling thread first, then the SNMP worker), then destroys the frame.
    // Safe to call more than once.
    void OnCloseDocument();
    // Stops both engines and joins their threads; stopping a stopped engine does nothing.
    void StopEngines();

    void SetFrame(CMainFrame* frame) { m_pFrame = frame; }
    CMainFrame* GetFrame() const { return m_pFrame; }
    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title) { m_strTitle = title; }
    bool IsClosed() const { return m_bClosed; }

private:
    CMainFrame* m_pFrame = nullptr;
    QString m_strTitle;
    bool m_bClosed = false;
};
