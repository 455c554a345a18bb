// The document: its file (header, count, four parts per record), and closing, which stops the engines
// before any window goes and then tears the frame down in order.
#include "app/lanterwick_doc.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

#include "app/dir_tree_ctrl.h"
#include "app/main_frame.h"
#include "core/device_record.h"
#include "core/tree_file.h"
#include "platform/text.h"
#include "qt_test_app.h"
#include "scratch_tree_dir.h"

namespace {

// Writes documents through an in-memory archive into scratch files and opens them with another
// CLanterwickDoc, checking which header fields and records survive, how repeated addresses and
// merging are handled, and which files are refused. Record builds the device records and
// WriteDocument the files, whole or cut short. The last test leaves files aside: it gives a
// document a real frame, closes it, and notes from the tree control's destruction in which order
// engines, tree and frame go.
std::unique_ptr<_CSmartUPSINF> Record(const char* ip, const char* community, const char* sysName) {
    auto r = std::make_unique<_CSmartUPSINF>();
    r->m_Query.m_dwIP = text::InetAddr(ip);
    r->m_Query.m_strAddress = ip;
    r->m_Query.m_strCommunity = community;
    r->m_BasicInfo.m_strSysName = sysName;
    return r;
}

class LanterwickDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        ASSERT_TRUE(tmp.isValid());
    }

    // Serialises the document to memory and writes the bytes to a scratch file, leaving out the
    // last cut bytes to imitate a truncated one. cut must not exceed the serialised size, since
    // the unsigned subtraction would wrap. The file is closed on return, so the path can be opened
    // at once. The open is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    QString WriteDocument(CLanterwickDoc& doc, const char* name, size_t cut = 0) {
        std::vector<std::uint8_t> bytes;
        CArchive ar(&bytes);
        doc.Serialize(ar);
        if (cut) bytes.resize(bytes.size() - cut);
        const QString path = tmp.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }

    ScratchTreeDir tmp;
};

TEST_F(LanterwickDocTest, DocumentFileKeepsHeaderAndRecordsAndDropsKnownAddresses) {
    CLanterwickDoc writer;
    writer.GetHeader()->m_strTag = _UPSConfigHeader::kTag10;
    writer.GetHeader()->m_strCommunity = "north";
    writer.DocDevices().push_back(Record("10.0.0.1", "c1", "ups-one"));
    writer.DocDevices().push_back(Record("10.0.0.2", "c2", "ups-two"));
    // Same address as the first record but another community and name, so the checks below can
    // tell which of the two was kept.
    writer.DocDevices().push_back(Record("10.0.0.1", "c3", "again"));
    const QString path = WriteDocument(writer, "doc.dat");

    CLanterwickDoc reader;
    ASSERT_TRUE(reader.OnOpenDocument(path));
    EXPECT_EQ(reader.GetTitle(), QStringLiteral("doc.dat"));
    EXPECT_EQ(reader.GetHeader()->m_strCommunity, "north");
    ASSERT_EQ(reader.GetDocDevices().size(), 2u);
    EXPECT_EQ(reader.GetDocDevices()[0]->m_BasicInfo.m_strSysName, "ups-one");
    EXPECT_EQ(reader.GetDocDevices()[0]->m_Query.m_strCommunity, "c1");
    EXPECT_EQ(reader.GetDocDevices()[1]->m_Query.m_dwIP, text::InetAddr("10.0.0.2"));

    // Reading again replaces the list; with the merge flag it adds what is new.
    ASSERT_TRUE(reader.OnOpenDocument(path));
    EXPECT_EQ(reader.GetDocDevices().size(), 2u);
    CLanterwickDoc other;
    other.GetHeader()->m_strTag = _UPSConfigHeader::kTag10;
    other.DocDevices().push_back(Record("10.0.0.3", "c4", "ups-three"));
    other.DocDevices().push_back(Record("10.0.0.2", "c5", "dup"));
    const QString path2 = WriteDocument(other, "doc2.dat");
    reader.SetMerge(TRUE);
    ASSERT_TRUE(reader.OnOpenDocument(path2));
    ASSERT_EQ(reader.GetDocDevices().size(), 3u);
    EXPECT_EQ(reader.GetDocDevices()[2]->m_BasicInfo.m_strSysName, "ups-three");
}

TEST_F(LanterwickDocTest, OtherTagsResetTheHeaderAndBrokenFilesAreRefused) {
    CLanterwickDoc writer;
    writer.GetHeader()->m_strTag = _UPSConfigHeader::kTag12;
    writer.GetHeader()->m_strCommunity = "north";
    writer.DocDevices().push_back(Record("10.0.0.1", "c1", "ups-one"));
    const QString newer = WriteDocument(writer, "newer.dat");
    CLanterwickDoc reader;
    // A file with this tag still opens successfully, but the header falls back to its default
    // community instead of "north" and the record is not taken over.
    EXPECT_TRUE(reader.OnOpenDocument(newer));
    EXPECT_EQ(reader.GetHeader()->m_strCommunity, "vormed");
    EXPECT_TRUE(reader.GetDocDevices().empty());

    writer.GetHeader()->m_strTag = _UPSConfigHeader::kTag10;
    const QString cut = WriteDocument(writer, "cut.dat", 3);
    // Put in beforehand to show that a failed read leaves the list as it was. Merging is off, so a
    // successful read would have replaced this record.
    reader.DocDevices().push_back(Record("10.9.9.9", "keep", "kept"));
    EXPECT_FALSE(reader.OnOpenDocument(cut));
    ASSERT_EQ(reader.GetDocDevices().size(), 1u);
    EXPECT_EQ(reader.GetDocDevices()[0]->m_BasicInfo.m_strSysName, "kept");

    // A count far beyond the bytes that follow fails on the first missing record, without reserving it.
    std::vector<std::uint8_t> bytes;
    CArchive ar(&bytes);
    // The writer's header still carries kTag10 from above, so the reader gets past the tag and on
    // to the count.
    writer.GetHeader()->Serialize(ar);
    ar.WriteDWORD(0xFFFFFFFF);
    QFile f(tmp.filePath(QStringLiteral("huge.dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // Closed explicitly because f stays in scope; otherwise the bytes could still sit in its
    // buffer when the reader opens the file.
    f.close();
    EXPECT_FALSE(reader.OnOpenDocument(f.fileName()));

    EXPECT_FALSE(reader.OnOpenDocument(tmp.filePath(QStringLiteral("missing.dat"))));
}

TEST_F(LanterwickDocTest, ClosingStopsTheEnginesBeforeAnyWindowAndThenTearsTheFrameDown) {
    auto doc = std::make_unique<CLanterwickDoc>();
    ASSERT_TRUE(doc->GetSnmp()->IsRunning());
    auto* frame = new CMainFrame(*doc);
    frame->TreeCtrl()->InitTree();
    frame->show();
    bool snmpRunningWhenTreeWent = true;
    bool treeWentBeforeFrame = false;
    QPointer<CMainFrame> framePtr(frame);
    QObject::connect(frame->TreeCtrl(), &QObject::destroyed, [&] {
        snmpRunningWhenTreeWent = doc->GetSnmp()->IsRunning();
        treeWentBeforeFrame = !framePtr.isNull();
    });
    doc->OnCloseDocument();
    EXPECT_FALSE(doc->GetSnmp()->IsRunning());
    EXPECT_FALSE(snmpRunningWhenTreeWent);
    EXPECT_TRUE(treeWentBeforeFrame);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(framePtr.isNull());
    // Closing again, and destroying the stopped engines, do nothing more.
    doc->OnCloseDocument();
    doc.reset();
}

}  // namespace
