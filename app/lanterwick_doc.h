// The document: owner of the device tree (with the configuration header and the message lock), the
// polling engine, the SNMP engine and the notice target for the whole run, and the first step of every
// shut-down.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/config_header.h"
#include "core/device_tree.h"
#include "core/smart_ups.h"
#include "core/tree_guard.h"
#include "core/yumo_snmp.h"
#include "platform/archive.h"
#include "platform/win_types.h"

class CEngineNotices;
struct _CSmartUPSINF;

class CLanterwickDoc {
public:
    // Builds the tree, then the engines; the SNMP engine starts its worker at once.
    CLanterwickDoc();
    // Destruction runs in the reverse order; the engines are stopped first if closing did not.
    ~CLanterwickDoc();
    CLanterwickDoc(const CLanterwickDoc&) = delete;
    CLanterwickDoc& operator=(const CLanterwickDoc&) = delete;

    // The new-document step: the title becomes string 57711.
    BOOL OnNewDocument();
    // Opens a document file: FALSE when it cannot be opened for reading, is empty or ends early;
    // else reads it and the title becomes the file's name.
    BOOL OnOpenDocument(const QString& path);
    // The document file: the header record, a count, then each record's e-mail, SMS, SNMP access and
    // identity parts. Reading stops quietly (header back to its defaults) at any other header tag than
    // the first version's; a record whose address the document already holds is dropped.
    void Serialize(CArchive& ar);
    // Stops the engines (the polling thread first, then the SNMP worker and every session), then
    // destroys the window through its closer. Safe to call more than once.
    void OnCloseDocument();
    // Stops both engines and joins their threads; stopping a stopped engine does nothing.
    void StopEngines();

    // The step that destroys the document's window, which the window sets when it is made. Closing runs
    // it once, after the engines have stopped.
    void SetWindowCloser(std::function<void()> closer) { m_closeWindow = std::move(closer); }
    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title) { m_strTitle = title; }
    bool IsClosed() const { return m_bClosed; }

    CSmartUPS* GetSmartUPS() { return &m_SmartUPS; }
    CYumoSnmp* GetSnmp() { return &m_Snmp; }
    _UPSConfigHeader* GetHeader() { return &CTreeGuard::Unlocked::Header(m_tree); }
    CDeviceTree& Tree() { return m_tree; }
    // The GUI thread's end of the engines' notices, for the whole run.
    CEngineNotices& Notices() { return *m_pNotices; }
    // The document device list: the records a document file brought, owned by the document. Nothing
    // else in the program uses them.
    const std::vector<std::unique_ptr<_CSmartUPSINF>>& GetDocDevices() const { return m_docDevices; }
    std::vector<std::unique_ptr<_CSmartUPSINF>>& DocDevices() { return m_docDevices; }
    // When set, reading a document file adds to the document's records instead of replacing them.
    void SetMerge(BOOL bMerge) { m_bMerge = bMerge; }

private:
    // In this order: the tree first and destroyed last, then the polling engine on the tree's lock.
    CDeviceTree m_tree;
    CSmartUPS m_SmartUPS{m_tree.Lock()};
    CYumoSnmp m_Snmp;
    std::vector<std::unique_ptr<_CSmartUPSINF>> m_docDevices;
    std::unique_ptr<CEngineNotices> m_pNotices;
    BOOL m_bMerge = FALSE;

    std::function<void()> m_closeWindow;
    QString m_strTitle;
    bool m_bClosed = false;
};
