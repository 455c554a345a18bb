// The document's life: construction of the engines and the header, the document file, and closing.
#include "app/lanterwick_doc.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

#include "app/engine_notices.h"
#include "core/device_record.h"
#include "core/tree_guard.h"
#include "res/app_resources.h"
#include "res/resource.h"

CLanterwickDoc::CLanterwickDoc() : m_pNotices(std::make_unique<CEngineNotices>()) {}

CLanterwickDoc::~CLanterwickDoc() {
    StopEngines();
    m_pNotices->Close();
    // The nodes go while the polling engine that lists their records still exists.
    m_tree.Clear();
    m_SmartUPS.SetNodeList(nullptr);
}

BOOL CLanterwickDoc::OnNewDocument() {
    SetTitle(CAppResources::LoadString(IDS_DOC_TITLE));
    return TRUE;
}

BOOL CLanterwickDoc::OnOpenDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return FALSE;
    const QByteArray bytes = file.readAll();
    file.close();
    CArchive ar(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    try {
        Serialize(ar);
    } catch (const CArchiveException&) {
        // A file that ends early is not a document: none of its records is kept.
        CTreeGuard::Unlocked::Header(m_tree).SetDefaults();
        return FALSE;
    }
    SetTitle(QFileInfo(path).fileName());
    return TRUE;
}

void CLanterwickDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        CTreeGuard::Unlocked::Header(m_tree).Serialize(ar);
        ar.WriteDWORD(static_cast<DWORD>(m_docDevices.size()));
        for (const auto& rec : m_docDevices) rec->SerializeStoredParts(ar);
        return;
    }
    CTreeGuard::Unlocked::Header(m_tree).Serialize(ar);
    if (CTreeGuard::Unlocked::Header(m_tree).m_strTag != _UPSConfigHeader::kTag10) {
        CTreeGuard::Unlocked::Header(m_tree).SetDefaults();
        return;
    }
    // Every record is read before any is taken, so a file that ends early changes no list.
    const DWORD count = ar.ReadDWORD();
    std::vector<std::unique_ptr<_CSmartUPSINF>> incoming;
    for (DWORD i = 0; i < count; ++i) {
        // The count is not trusted: a record needs bytes, and the archive throws when they run out.
        auto rec = std::make_unique<_CSmartUPSINF>();
        rec->SerializeStoredParts(ar);
        incoming.push_back(std::move(rec));
    }
    if (!m_bMerge) m_docDevices.clear();
    for (auto& rec : incoming) {
        bool known = false;
        for (const auto& have : m_docDevices)
            if (have->m_Query.m_dwIP == rec->m_Query.m_dwIP) known = true;
        if (!known) m_docDevices.push_back(std::move(rec));
    }
}

void CLanterwickDoc::StopEngines() {
    // The polling thread stops first: its hidden window is what the SNMP worker sends to, and the
    // worker's sends to a destroyed window return at once.
    m_SmartUPS.StopWindowThread();
    m_Snmp.Enable(FALSE);
}

void CLanterwickDoc::OnCloseDocument() {
    if (m_bClosed) return;
    m_bClosed = true;
    StopEngines();
    if (std::function<void()> closer = std::exchange(m_closeWindow, nullptr)) closer();
    // Notices still queued are dropped; no window is left to take them.
    m_pNotices->Close();
}
