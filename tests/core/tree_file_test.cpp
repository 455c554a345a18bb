// Tree file: the exact bytes of all three versions against hand-made fixtures, the failure paths of
// loading, the repairs of damaged trees, round trips, the file's location and failure-safe saving.
#include "core/tree_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/tick.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Hex pairs, with 'quoted' runs taken as raw ASCII; blanks are ignored.
Bytes Hex(const std::string& s) {
    // The pairs are read from left to right, so two digits must stand together and each quote must
    // be closed. "04 'COM3'" gives the five bytes 04 43 4F 4D 33, a counted text as the file
    // stores it. std::stoul throws on a pair that does not start with a hex digit.
    Bytes b;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == ' ' || s[i] == '\n') {
            ++i;
        } else if (s[i] == '\'') {
            // Everything up to the closing quote is copied as it stands, so blanks inside a quoted
            // run are kept, while blanks outside are skipped.
            const size_t end = s.find('\'', i + 1);
            b.insert(b.end(), s.begin() + static_cast<std::ptrdiff_t>(i + 1),
                     s.begin() + static_cast<std::ptrdiff_t>(end));
            i = end + 1;
        } else {
            b.push_back(static_cast<std::uint8_t>(std::stoul(s.substr(i, 2), nullptr, 16)));
            i += 2;
        }
    }
    return b;
}

// Joins the parts in the order given, so a file can be put together record by record and one part
// exchanged without touching the others.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
}

// An empty text is stored as a single zero length byte, so a run of n empty texts is n zero bytes:
// 11 rows of three texts are Zeros(33), 11 rows of two are Zeros(22).
Bytes Zeros(size_t n) { return Bytes(n, 0); }

// Header record, every field its own value so a swap of two fields shows: serial port (words 7 and 8,
// "COM3", "8N1", 115200), tag, reserved 1 and 2, community "public", reserved 3 = 5, trap port 162,
// SNMP port 161, display mode 1, reserved 4 to 6 (20, 21, 22), then the packed interval DWORD.
Bytes Header(const std::string& tag, const std::string& packedInterval = "40 7E 05 00") {
    return Cat({Hex("07000000 08000000 04 'COM3' 03 '8N1' 00C20100"), Hex("19 '" + tag + "'"),
                Hex("01000000 02000000 06 'public' 05000000 A2000000 A100 0100"),
                Hex("14000000 15000000 16000000"), Hex(packedInterval)});
}

// Root (id 0) listing group "Lab" (1) and device 2; the device's stored parts follow its child ids.
const Bytes kRoot = Hex("00000000 00000000 04 'Root' 02000000 01000000 02000000");
// Kind 0 is a group, kind 1 a device. A group record of version 1.0 ends after its child ids, here
// a count of 0, so this one is 4 + 4 + 4 + 4 = 16 bytes.
const Bytes kLab = Hex("00000000 01000000 03 'Lab' 00000000");
// The interval in a device record is a plain number: 20BF0200 is 0x0002BF20 = 180000. The header's
// interval is packed with a flag bit, so the same 180000 appears there as 40 7E 05 00.
const Bytes kDevice = Cat({
    Hex("01000000 02000000 00 00000000"),
    // e-mail: address, text, 11 rows of three texts, two texts, two numbers, text, number, text, number
    Hex("C0A8010A 00"),
    Zeros(33),
    Hex("00 00 00000000 00000000 00 00000000 00 00000000"),
    // SMS: number, 11 rows of two texts, two numbers
    Hex("00000000"),
    Zeros(22),
    Hex("00000000 00000000"),
    // SNMP access: address, community, address text, host name, port, display mode, trap port,
    // last poll, interval 180000, by host name
    Hex("C0A8010A 06 'public' 0C '192.168.1.10' 00 A100 0100 A2000000 39300000 20BF0200 00000000"),
    // identity: six texts, model flag, three-phase flag, five settings words
    Hex("04 'ACME' 00 05 'ups-a' 00 00 0B 'Intelligent' 01000000 00000000"),
    Hex("01000000 01000000 00000000 00000000 05000000"),
});
// What version 1.1 adds to every record, at its defaults, and what version 1.2 adds after that.
const Bytes kMapDefaults = Hex("00 10000000 10000000 00000000");
// In order: the time, as a four-byte lead 0A000080 and an eight-byte value, then flag 1 and value
// 0, 20 bytes in all. The older time form has no lead and only four bytes.
const Bytes kScheduleDefaults = Hex("0A000080 0000000000000000 01000000 00000000");
// The last id handed out (2) comes first, then the number of node records that follow (3). A test
// that adds or removes records has to change the second word with them.
const Bytes kCounts = Hex("02000000 03000000");

// Version 1.0 puts the three records directly one after the other, without map or schedule fields.
Bytes Version10File() { return Cat({Header("YumoUPSConfigHeaderVer1.0"), kCounts, kRoot, kLab, kDevice}); }

// What a save must give for the tree of Version10File: the same records in the same order, each
// followed by the map fields and then the schedule, under the 1.2 tag.
Bytes Version12OfTheSameTree() {
    return Cat({Header("YumoUPSConfigHeaderVer1.2"), kCounts, kRoot, kMapDefaults, kScheduleDefaults, kLab,
                kMapDefaults, kScheduleDefaults, kDevice, kMapDefaults, kScheduleDefaults});
}

// The tests share one header and one list that Load fills and Store writes, so several loads in
// one test run on the state the last one left. The clock is under the test's control, which makes
// time stamps exact, and files go to a fresh directory per test.
class TreeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTickSource(&m_clock);
        char tmpl[] = "/tmp/pembrosk-tree-XXXXXX";
        // mkdtemp writes the final name over the X's, so the template has to be a writable array.
        // If it fails, the test body is skipped but TearDown still runs, with m_dir empty.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        m_path = m_dir + "/" + kTreeFileName;
    }
    void TearDown() override {
        // The clock is a member of the fixture, so the global pointer to it must be dropped before
        // the fixture is destroyed.
        SetTickSource(nullptr);
        std::error_code ec;
        // Removing entries needs write and search permission on their directory. The error_code
        // forms keep a failed cleanup from throwing out of TearDown.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    // With noDefault FALSE a failed load gives the default tree, with TRUE it gives nullptr. Tests
    // that must tell a real load from a fallback pass TRUE or check the contents.
    CTreeNode* Load(const Bytes& b, BOOL noDefault = FALSE) {
        return LoadTreeBytes(b.data(), b.size(), &m_header, &m_list, noDefault);
    }
    Bytes Store() { return StoreTreeBytes(m_header, &m_list, nullptr); }
    // Returns the first node of that id in list order, or nullptr. Callers that use the result
    // directly rely on the loaded file holding that id.
    CTreeNode* Node(DWORD id) {
        for (CTreeNode* n : m_list)
            if (n->m_dwId == id) return n;
        return nullptr;
    }
    // The tree that every failure must give: one group "Root" of id 0, the counter restarted.
    void ExpectDefaultTree(CTreeNode* root) {
        // ASSERT leaves only this helper, not the test that called it, so a caller that loops has
        // to ask HasFatalFailure itself.
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(m_list.size(), 1u);
        EXPECT_EQ(*m_list.begin(), root);
        EXPECT_EQ(root->m_dwId, 0u);
        // The id is held twice, in the node and in its info record, and both must say 0.
        EXPECT_EQ(root->m_pInfo->m_BasicInfo.m_dwNodeId, 0u);
        EXPECT_EQ(root->m_strName, "Root");
        EXPECT_FALSE(root->IsDevice());
        EXPECT_TRUE(root->m_children.empty());
        // A last id of 0 means the root has used 0 and the next node gets 1.
        EXPECT_EQ(m_list.GetLastId(), 0);
    }
    static void WriteFile(const std::string& path, const Bytes& b) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file when a test loads it on its next line.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    }
    static Bytes ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // istreambuf_iterator takes raw bytes; a formatted read would drop those that look like
        // blanks. A file that cannot be opened gives an empty vector.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // The order of directory_iterator is unspecified, so an exact comparison of the result is only
    // sound when one entry is expected.
    std::vector<std::string> DirEntries() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir)) names.push_back(e.path().filename());
        return names;
    }

    CSteppedClock m_clock{1000, 1800000000};
    _UPSConfigHeader m_header;
    CCAllNodeList m_list;
    std::string m_dir;
    std::string m_path;
};

TEST_F(TreeFileTest, Version10LoadsWithLaterFieldsAtDefaultsAndIsWrittenAs12) {
    CTreeNode* root = Load(Version10File());
    ASSERT_NE(root, nullptr);
    // Loading already changes the tag in memory to the current version, so the next save writes
    // 1.2 whatever the file was.
    EXPECT_EQ(m_header.m_strTag, "YumoUPSConfigHeaderVer1.2");
    EXPECT_EQ(m_header.m_ComPort.m_dwCom1, 7u);
    EXPECT_EQ(m_header.m_ComPort.m_dwCom2, 8u);
    EXPECT_EQ(m_header.m_ComPort.m_strPort, "COM3");
    EXPECT_EQ(m_header.m_ComPort.m_strCom, "8N1");
    EXPECT_EQ(m_header.m_ComPort.m_dwBaud, 115200u);
    EXPECT_EQ(m_header.m_dwReserved1, 1u);
    EXPECT_EQ(m_header.m_dwReserved2, 2u);
    EXPECT_EQ(m_header.m_strCommunity, "public");
    EXPECT_EQ(m_header.m_dwReserved3, 5u);
    EXPECT_EQ(m_header.m_dwTrapPort, 162u);
    EXPECT_EQ(m_header.m_wSnmpPort, 161);
    EXPECT_EQ(m_header.m_wDisplayMode, 1);
    EXPECT_EQ(m_header.m_dwReserved4, 20u);
    EXPECT_EQ(m_header.m_dwReserved5, 21u);
    EXPECT_EQ(m_header.m_dwReserved6, 22u);
    EXPECT_EQ(m_header.m_dwInterval, 180000u);
    EXPECT_FALSE(m_header.m_bTrapV2c);
    // Taken from the first word of kCounts, not worked out from the node ids.
    EXPECT_EQ(m_list.GetLastId(), 2);

    EXPECT_EQ(root->m_dwId, 0u);
    ASSERT_EQ(root->m_children.size(), 2u);
    EXPECT_EQ(root->m_children[0]->m_strName, "Lab");
    CTreeNode* dev = root->m_children[1];
    EXPECT_TRUE(dev->IsDevice());
    // None of these map and schedule values is in a 1.0 file, so groups and the device alike must
    // show the defaults, which are those spelled out in kMapDefaults and kScheduleDefaults.
    for (CTreeNode* n : m_list) {
        EXPECT_EQ(n->m_strMapFile, "");
        EXPECT_EQ(n->m_ptPos.x, 16);
        EXPECT_EQ(n->m_ptPos.y, 16);
        EXPECT_FALSE(n->m_bAutoArrange);
        EXPECT_EQ(n->m_TestSchedule.m_time, 0);
        EXPECT_EQ(n->m_TestSchedule.m_dwFlag, 1u);
        EXPECT_EQ(n->m_TestSchedule.m_dwValue, 0u);
        EXPECT_EQ(n->m_pInfo->m_BasicInfo.m_dwNodeId, n->m_dwId);
    }
    const _CSmartUPSINF& r = *dev->m_pInfo;
    EXPECT_EQ(r.m_BasicInfo.m_pParentNode, root);
    // The address bytes C0 A8 01 0A are read as a little-endian DWORD, so the first part, 192,
    // ends up in the lowest byte.
    EXPECT_EQ(r.m_EmailSender.m_dwIP, 0x0A01A8C0u);
    EXPECT_EQ(r.m_Query.m_strCommunity, "public");
    EXPECT_EQ(r.m_Query.m_strAddress, "192.168.1.10");
    EXPECT_EQ(r.m_Query.m_wDisplayMode, 1);
    // 39300000 is 0x3039 = 12345.
    EXPECT_EQ(r.m_Query.m_dwLastPoll, 12345u);
    EXPECT_EQ(r.m_Query.m_dwInterval, 180000u);
    // The last reply time is not in the file. Loading sets it from the clock, which SetUp started
    // at 1800000000.
    EXPECT_EQ(r.m_Query.m_tLastReply, 1800000000);
    EXPECT_EQ(r.m_BasicInfo.m_strManufacturer, "ACME");
    EXPECT_EQ(r.m_BasicInfo.m_strSysName, "ups-a");
    EXPECT_EQ(r.m_BasicInfo.m_strModel, "Intelligent");
    EXPECT_TRUE(r.m_BasicInfo.m_bModelFlag);
    // What the file does not hold starts from the defaults at every start.
    EXPECT_EQ(r.m_nWebPort, 80);
    EXPECT_EQ(r.m_strWebUser, "");
    EXPECT_EQ(r.m_strWebPassword, "");
    EXPECT_EQ(r.m_Status.GetState(), UIS_UNIDENTIFIED);
    EXPECT_FALSE(r.m_Status.IsConnected());

    // Loading and storing an old file must fill in exactly the default bytes after each record and
    // change nothing else but the tag.
    EXPECT_EQ(Store(), Version12OfTheSameTree());
}

TEST_F(TreeFileTest, Version11KeepsMapFieldsAndGainsTheSchedule) {
    // The map name, x = 0x64 = 100, y = 0xFFFFFFEC = -20 as a signed number, and auto-arrange on.
    // The negative y shows that positions are signed.
    const Bytes map = Hex("07 'map.bmp' 64000000 ECFFFFFF 01000000");
    const Bytes file = Cat({Header("YumoUPSConfigHeaderVer1.1"), kCounts, kRoot, map, kLab, kMapDefaults,
                            kDevice, kMapDefaults});
    CTreeNode* root = Load(file);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_strMapFile, "map.bmp");
    EXPECT_EQ(root->m_ptPos.x, 100);
    EXPECT_EQ(root->m_ptPos.y, -20);
    EXPECT_TRUE(root->GetAutoArrange());
    // The root keeps its own map fields and gains only the schedule; the other two records had
    // default map fields, which also stay as they were.
    EXPECT_EQ(Store(), Cat({Header("YumoUPSConfigHeaderVer1.2"), kCounts, kRoot, map, kScheduleDefaults, kLab,
                            kMapDefaults, kScheduleDefaults, kDevice, kMapDefaults, kScheduleDefaults}));
}

TEST_F(TreeFileTest, Version12IsWrittenBackByteForByte) {
    // The eight-byte time 00F1536500000000 is 0x6553F100 = 1700000000. Flag 0 and value 7 both
    // differ from the defaults of 1 and 0, so a schedule that was skipped on reading would show.
    const Bytes sched = Hex("0A000080 00F1536500000000 00000000 07000000");
    const Bytes file = Cat({Header("YumoUPSConfigHeaderVer1.2"), kCounts, kRoot, kMapDefaults, sched, kLab,
                            kMapDefaults, kScheduleDefaults, kDevice, kMapDefaults, kScheduleDefaults});
    ASSERT_NE(Load(file), nullptr);
    EXPECT_EQ(Node(0)->m_TestSchedule.m_time, 1700000000);
    EXPECT_EQ(Node(0)->m_TestSchedule.m_dwFlag, 0u);
    EXPECT_EQ(Node(0)->m_TestSchedule.m_dwValue, 7u);
    EXPECT_EQ(Store(), file);

    // The old 32-bit time form is read and written back in the current form.
    const Bytes oldTime = Cat({Header("YumoUPSConfigHeaderVer1.2"), kCounts, kRoot, kMapDefaults,
                               Hex("00F15365 00000000 07000000"), kLab, kMapDefaults, kScheduleDefaults,
                               kDevice, kMapDefaults, kScheduleDefaults});
    // Here the time is the bare four bytes 00F15365, the same 1700000000, with no lead before it.
    // The reader has to tell the two forms apart by that first DWORD, or the flag and value after
    // it would be read from the wrong place.
    ASSERT_NE(Load(oldTime), nullptr);
    EXPECT_EQ(Node(0)->m_TestSchedule.m_time, 1700000000);
    EXPECT_EQ(Store(), file);
}

TEST_F(TreeFileTest, TagInOtherLetterCaseIsUnrecognised) {
    // The counts claim three nodes but only one follows. That does not blur the result: a cut node
    // list would leave the header's "public" in place, while the "vormed" below shows that the
    // header itself was refused and reset.
    const Bytes file =
        Cat({Header("YUMOUPSCONFIGHEADERVER1.2"), kCounts, kRoot, kMapDefaults, kScheduleDefaults});
    ExpectDefaultTree(Load(file));
    EXPECT_EQ(m_header.m_strTag, "YumoUPSConfigHeaderVer1.2");
    EXPECT_EQ(m_header.m_strCommunity, "vormed");
    EXPECT_EQ(m_header.m_ComPort.m_strPort, "COM1");
    EXPECT_EQ(m_header.m_dwReserved1, 0u);
    EXPECT_EQ(m_header.m_wDisplayMode, 0);
    EXPECT_EQ(m_list.GetNextId(), 1u);
}

// The stored DWORD is the interval times two plus the flag. 0x00057E41 is 360001, which gives
// 180000 and flag 1. The interval therefore has 31 bits, and FF FF FF FF gives the largest,
// 0x7FFFFFFF, with the flag set.
TEST_F(TreeFileTest, IntervalDwordCarriesTheSnmpV2cFlagInBitZero) {
    const struct {
        const char* packed;
        DWORD interval;
        BOOL v2c;
    } cases[] = {{"41 7E 05 00", 180000, 1},
                 {"40 7E 05 00", 180000, 0},
                 {"FF FF FF FF", 0x7FFFFFFF, 1},
                 {"01 00 00 00", 0, 1},
                 {"D0 07 00 00", 1000, 0}};
    for (const auto& c : cases) {
        const Bytes file =
            Cat({Header("YumoUPSConfigHeaderVer1.0", c.packed), kCounts, kRoot, kLab, kDevice});
        ASSERT_NE(Load(file), nullptr) << c.packed;
        EXPECT_EQ(m_header.m_dwInterval, c.interval) << c.packed;
        EXPECT_EQ(m_header.m_bTrapV2c, c.v2c) << c.packed;
        const Bytes back = Store();
        const Bytes want = Header("YumoUPSConfigHeaderVer1.2", c.packed);
        // Only the leading header bytes are compared, since the packed interval is their last
        // DWORD and the node records behind them are checked by other tests.
        EXPECT_EQ(Bytes(back.begin(), back.begin() + static_cast<std::ptrdiff_t>(want.size())), want);
    }
    _UPSConfigHeader defaults;
    Bytes b;
    CArchive ar(&b);
    defaults.Serialize(ar);
    EXPECT_EQ(Bytes(b.end() - 4, b.end()), Hex("40 7E 05 00"));
    // The defaults written out in full: port COM1 at 0x2580 = 9600 baud, reserved 3 = 5, trap port
    // 162, SNMP port 161, display mode 0, and the packed DWORD 180000 * 2 with the flag clear.
    EXPECT_EQ(b, Cat({Hex("00000000 00000000 04 'COM1' 00 80250000 19 'YumoUPSConfigHeaderVer1.2'"),
                      Hex("00000000 00000000 06 'vormed' 05000000 A2000000 A100 0000"), Zeros(12),
                      Hex("40 7E 05 00")}));
}

// A group record of version 1.2 with no children: kind, id, name, count, map file, position, auto-arrange,
// schedule time, flag, value.
TEST_F(TreeFileTest, ExactRecordSizesAndTextBoundaries) {
    // Lengths up to 254 fit in one byte. From 255 on, an FF byte is followed by a two-byte length,
    // so 255 is FF FF00 and 300 (0x012C) is FF 2C01. The cases sit on both sides of that step.
    const struct {
        size_t nameLength;
        Bytes prefix;
    } cases[] = {
        {0, Hex("00")}, {1, Hex("01")}, {254, Hex("FE")}, {255, Hex("FF FF00")}, {300, Hex("FF 2C01")}};
    for (const auto& c : cases) {
        CCAllNodeList list;
        CTreeNode* g = new CTreeNode;
        // A new list hands out 0 first, which makes this group the root and explains the id 0 in
        // the expected record.
        g->m_dwId = list.GetNextId();
        g->m_strName = std::string(c.nameLength, 'x');
        list.AddTail(g);
        const Bytes all = StoreTreeBytes(m_header, &list, nullptr);
        Bytes headerOnly;
        CArchive ar(&headerOnly);
        m_header.Serialize(ar);
        const size_t headerSize = headerOnly.size();
        // The 8 bytes taken off are the last id and the node count between the header and the
        // first record.
        const size_t record = all.size() - headerSize - 8;
        // For an empty name this is 4 + 4 + 1 + 4 + 1 + 8 + 4 + 12 + 4 + 4 = 46 bytes; for 300
        // letters the 1 becomes 303 and the record 348.
        EXPECT_EQ(record, 4 + 4 + (c.prefix.size() + c.nameLength) + 4 + 1 + 8 + 4 + 12 + 4 + 4)
            << c.nameLength;
        const Bytes want = Cat({Hex("00000000 00000000"), c.prefix, Bytes(c.nameLength, 'x'), Hex("00000000"),
                                kMapDefaults, kScheduleDefaults});
        EXPECT_EQ(Bytes(all.end() - static_cast<std::ptrdiff_t>(want.size()), all.end()), want)
            << c.nameLength;

        CCAllNodeList back;
        _UPSConfigHeader h;
        // noDefault is TRUE so that a text the reader cannot take shows as nullptr and not as a
        // default tree.
        ASSERT_NE(LoadTreeBytes(all.data(), all.size(), &h, &back, TRUE), nullptr);
        EXPECT_EQ((*back.begin())->m_strName.size(), c.nameLength);
    }
}

TEST_F(TreeFileTest, StoredLastIdIsTakenUnchanged) {
    // 0x29 is 41, so the next id is 42. A stored 1 gives 2 although node 2 exists, and FFFFFFFF is
    // -1 and gives 0: loading does not raise the counter to match the ids it finds when the file
    // has its own root.
    for (const auto& [lastId, next] : {std::pair{"29000000", 42u}, {"01000000", 2u}, {"FFFFFFFF", 0u}}) {
        const Bytes file = Cat({Header("YumoUPSConfigHeaderVer1.0"), Hex(std::string(lastId) + " 03000000"),
                                kRoot, kLab, kDevice});
        ASSERT_NE(Load(file), nullptr);
        EXPECT_EQ(m_list.GetNextId(), next) << lastId;
    }
}

// Every stored field away from its default, groups and devices mixed, a device listed before its parent,
// a child id without a node and nodes that no group lists: save, load, save gives the same bytes.
TEST_F(TreeFileTest, SaveLoadSaveGivesIdenticalBytes) {
    _UPSConfigHeader& h = m_header;
    h.m_dwReserved1 = 11;
    h.m_dwReserved2 = 12;
    h.m_dwReserved3 = 13;
    h.m_strCommunity = "c0mm";
    h.m_dwTrapPort = 10162;
    h.m_wSnmpPort = 10161;
    h.m_dwReserved4 = 14;
    h.m_dwReserved5 = 15;
    h.m_dwReserved6 = 16;
    h.m_dwInterval = 60000;
    h.m_wDisplayMode = 1;
    h.m_bTrapV2c = TRUE;
    h.m_ComPort.m_dwCom1 = 1;
    h.m_ComPort.m_dwCom2 = 2;
    h.m_ComPort.m_strPort = "COM9";
    h.m_ComPort.m_strCom = "8N1";
    h.m_ComPort.m_dwBaud = 19200;

    // Nodes join the list in the order of the calls, and that is the order of the records. Only
    // m_childIds is filled, not m_children, because the ids are what the file holds; the links
    // between nodes are made on loading.
    auto make = [&](DWORD id, bool device, const std::string& name, std::vector<DWORD> kids) {
        CTreeNode* n = new CTreeNode;
        n->m_dwId = id;
        n->UpdateIcon(device);
        n->m_strName = name;
        n->m_childIds = std::move(kids);
        n->m_strMapFile = "/maps/" + name + ".JPG";
        n->m_ptPos = {static_cast<int>(id) * 10, -static_cast<int>(id)};
        n->m_bAutoArrange = TRUE;
        n->m_TestSchedule.m_time = 1600000000 + id;
        n->m_TestSchedule.m_dwFlag = 0;
        n->m_TestSchedule.m_dwValue = id + 100;
        // The info record is filled for groups as well, but only a device's is stored: a group
        // record goes from its child ids straight to the map fields.
        _CSmartUPSINF& r = *n->m_pInfo;
        const std::string s = std::to_string(id);
        r.m_EmailSender.m_dwIP = 0x0A000000 + id;
        r.m_EmailSender.m_strMail0 = "m0-" + s;
        for (int i = 0; i < CEmailSender::kRows; ++i) {
            r.m_EmailSender.m_strMailRowA[i] = "a" + std::to_string(i) + "-" + s;
            r.m_EmailSender.m_strMailRowB[i] = "b" + std::to_string(i);
            // Row lengths grow by 30 from 0 to 300 over the eleven rows, so these texts use both
            // the one-byte and the longer length form.
            r.m_EmailSender.m_strMailRowC[i] = std::string(static_cast<size_t>(i) * 30, 'c');
            r.m_SmsSender.m_strSmsRowA[i] = "+3161234567" + std::to_string(i);
            r.m_SmsSender.m_strSmsRowB[i] = "s" + s;
        }
        r.m_EmailSender.m_strMail1 = "smtp.example";
        r.m_EmailSender.m_strMail2 = "from@example";
        r.m_EmailSender.m_strMail3 = "pw";
        r.m_EmailSender.m_strMail4 = "\xB4\xFA\xB8\xD5";  // two double-byte characters
        r.m_EmailSender.m_dwMail1 = 25;
        r.m_EmailSender.m_dwMail2 = 1;
        r.m_EmailSender.m_dwMail3 = 0xFFFFFFFF;
        r.m_EmailSender.m_dwMail4 = 4;
        r.m_SmsSender.m_dwSms0 = 3;
        r.m_SmsSender.m_dwSms1 = 4;
        r.m_SmsSender.m_dwSms2 = 5;
        r.m_Query.m_dwIP = 0x0B000000 + id;
        r.m_Query.m_strCommunity = "comm" + s;
        r.m_Query.m_strAddress = "10.0.0." + s;
        r.m_Query.m_strHostName = "host" + s;
        r.m_Query.m_wPort = 1161;
        r.m_Query.m_wDisplayMode = 1;
        r.m_Query.m_dwTrapPort = 1162;
        r.m_Query.m_dwLastPoll = 0xFFFFFF00;
        r.m_Query.m_dwInterval = 30000;
        r.m_Query.m_bUseHostName = TRUE;
        r.m_BasicInfo.m_strManufacturer = "maker";
        r.m_BasicInfo.m_strOid1_2_1 = "fw 2.1";
        r.m_BasicInfo.m_strSysName = "name" + s;
        r.m_BasicInfo.m_strSysLocation = "rack " + s;
        r.m_BasicInfo.m_strSysContact = "ops";
        r.m_BasicInfo.m_strModel = std::string(300, 'M');
        r.m_BasicInfo.m_bModelFlag = 0;
        r.m_BasicInfo.m_bThreePhase = 1;
        for (int i = 0; i < 5; ++i) r.m_BasicInfo.m_dwSettings[i] = 100 + static_cast<DWORD>(i);
        m_list.AddTail(n);
    };
    // Device 5 comes before the root that lists it, so linking children cannot rely on a parent
    // being read first.
    make(5, true, "", {});
    make(0, false, "Root", {1, 5, 77});
    make(1, false, std::string(255, 'G'), {2, 3});
    make(2, true, "", {});
    make(3, false, "Empty", {});
    make(8, false, "Unlisted", {9});
    make(9, true, "", {});
    // Above the highest id in use, 9, so a counter worked out from the nodes instead of stored
    // would show.
    m_list.SetLastId(12);

    const Bytes first = Store();
    CCAllNodeList second;
    _UPSConfigHeader h2;
    CTreeNode* root = LoadTreeBytes(first.data(), first.size(), &h2, &second, FALSE);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(StoreTreeBytes(h2, &second, nullptr), first);

    EXPECT_EQ(h2.m_strCommunity, "c0mm");
    EXPECT_TRUE(h2.m_bTrapV2c);
    EXPECT_EQ(h2.m_dwInterval, 60000u);
    EXPECT_EQ(second.GetLastId(), 12);
    // Id 77 has no node. It stays in the id list, so the next save writes it again, but it gets no
    // entry in m_children, which has two.
    EXPECT_EQ(root->m_childIds, (std::vector<DWORD>{1, 5, 77}));
    ASSERT_EQ(root->m_children.size(), 2u);
    EXPECT_EQ(root->m_children[1]->m_dwId, 5u);
    std::vector<DWORD> order;
    for (CTreeNode* n : second) {
        order.push_back(n->m_dwId);
        if (n->m_dwId == 8 || n->m_dwId == 9) {
            // Group 8 does list device 9, yet neither is linked: no group in the root's tree lists
            // 8, so both stay in the list without a parent, and 8 has no linked child.
            EXPECT_EQ(n->m_pInfo->m_BasicInfo.m_pParentNode, nullptr) << n->m_dwId;
            EXPECT_TRUE(n->m_children.empty());
        }
    }
    EXPECT_EQ(order, (std::vector<DWORD>{5, 0, 1, 2, 3, 8, 9}));
    int devices = 0, groups = 0;
    root->CountChildren(&devices, &groups);
    // The count goes down the whole tree and leaves out the root itself: devices 5 and 2, groups 1
    // and 3. The unlinked 8 and 9 are not counted.
    EXPECT_EQ(devices, 2);
    EXPECT_EQ(groups, 2);
}

// Every way of failing gives the tree a missing file gives: no file, an empty one, a directory, and the
// valid file cut at every length (inside the header, in a text, inside the node list).
TEST_F(TreeFileTest, EveryFailureGivesTheDefaultTree) {
    ExpectDefaultTree(LoadTreeFile(m_path, &m_header, &m_list, FALSE));
    WriteFile(m_path, {});
    ExpectDefaultTree(LoadTreeFile(m_path, &m_header, &m_list, FALSE));
    ExpectDefaultTree(LoadTreeFile(m_dir, &m_header, &m_list, FALSE));

    const Bytes file = Version12OfTheSameTree();
    const size_t headerSize = Header("YumoUPSConfigHeaderVer1.2").size();
    // Length 0 was covered by the empty file above, and the loop stops one byte short of the
    // complete file.
    for (size_t n = 1; n < file.size(); ++n) {
        // Without this the "public" of an earlier round would still be in the header and the check
        // below could pass on an old value.
        m_header.SetDefaults();
        ExpectDefaultTree(Load(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n))));
        if (HasFatalFailure()) FAIL() << "cut at " << n;
        // Header fields read before the error keep the file's values.
        if (n >= headerSize) {
            EXPECT_EQ(m_header.m_strCommunity, "public") << n;
        }
        EXPECT_EQ(m_list.GetNextId(), 1u);
        // The GetNextId call above moved the counter to 1; it is put back to the default tree's 0
        // before the next round.
        m_list.SetLastId(0);
    }
    // Bytes after the last node record are not read.
    Bytes longer = file;
    // The reader goes by the node count, 3, and not by the end of the data.
    longer.push_back(0x55);
    ASSERT_NE(Load(longer), nullptr);
    EXPECT_EQ(m_list.size(), 3u);

    WriteFile(m_path, file);
    CTreeNode* root = LoadTreeFile(m_path, &m_header, &m_list, FALSE);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(m_list.size(), 3u);
}

TEST_F(TreeFileTest, WithNoDefaultAFailureGivesNoTree) {
    EXPECT_EQ(LoadTreeFile(m_path, &m_header, &m_list, TRUE), nullptr);
    const Bytes file = Version12OfTheSameTree();
    EXPECT_EQ(Load(Bytes(file.begin(), file.end() - 1), TRUE), nullptr);
    EXPECT_TRUE(m_list.empty());
    // Back at -1, so the next node added to the empty list gets id 0 and can be the root.
    EXPECT_EQ(m_list.GetLastId(), -1);
}

// Counts and lengths that claim more than the file holds fail without trying to hold them.
TEST_F(TreeFileTest, ClaimedSizesBeyondTheFileFailCleanly) {
    const Bytes hdr = Header("YumoUPSConfigHeaderVer1.2");
    const Bytes cases[] = {
        Cat({hdr, Hex("00000000 FFFFFFFF")}),                                // node count
        Cat({hdr, Hex("00000000 01000000 00000000 00000000 00 FFFFFFFF")}),  // child ids
        Cat({hdr, Hex("00000000 01000000 00000000 00000000 FF FFFF FFFFFFFF")}),
        Cat({hdr, Hex("00000000 01000000 00000000 00000000 FF FFFF FEFFFF7F 'abc'")}),
        Cat({hdr, Hex("00000000 01000000 00000000 00000000 FF FFFF FFFFFFFF FFFFFFFFFFFFFFFF")}),
        Cat({hdr, Hex("00000000 01000000 00000000 00000000 FF FEFF FF FFFF FFFFFFFF")}),  // UTF-16
    };
    // The text cases climb the length prefix: FF leads to two bytes, FFFF to four, FFFFFFFF to
    // eight. One claims 0x7FFFFFFE bytes with three present. A reader that set memory aside for
    // the claimed size first would run out here instead of giving the default tree.
    for (const Bytes& c : cases) {
        ExpectDefaultTree(Load(c));
        m_list.SetLastId(0);
    }
}

// No node of id 0: a new "Root" of id 0 heads the list and holds every node that no other node lists.
TEST_F(TreeFileTest, ListWithoutIdZeroGetsARootHoldingTheUnlistedNodes) {
    const Bytes file =
        Cat({Header("YumoUPSConfigHeaderVer1.0"), Hex("04000000 04000000"),
             Hex("00000000 01000000 01 'A' 01000000 02000000"), Hex("00000000 02000000 01 'B' 00000000"),
             Hex("00000000 03000000 01 'C' 00000000"), Hex("00000000 04000000 01 'D' 01000000 04000000")});
    CTreeNode* root = Load(file);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(*m_list.begin(), root);
    EXPECT_EQ(root->m_dwId, 0u);
    EXPECT_EQ(root->m_strName, "Root");
    // A lists 2, so B is already held. C is listed by nobody, and D only by itself, which does not
    // count, so the new root takes 1, 3 and 4.
    EXPECT_EQ(root->m_childIds, (std::vector<DWORD>{1, 3, 4}));
    ASSERT_EQ(root->m_children.size(), 3u);
    EXPECT_EQ(root->m_children[0]->m_children.size(), 1u);
    EXPECT_TRUE(root->m_children[2]->m_childIds.empty());  // its link to itself is dropped
    // The new root has the fixed id 0 and takes none from the counter.
    EXPECT_EQ(m_list.GetLastId(), 4);

    // The repaired tree is what the next save stores, and it loads as it is.
    const Bytes saved = Store();
    CCAllNodeList again;
    _UPSConfigHeader h;
    CTreeNode* root2 = LoadTreeBytes(saved.data(), saved.size(), &h, &again, TRUE);
    ASSERT_NE(root2, nullptr);
    EXPECT_EQ(again.size(), 5u);
    EXPECT_EQ(root2->m_children.size(), 3u);
    // The repair is complete after one load: a second load finds nothing more to change.
    EXPECT_EQ(StoreTreeBytes(h, &again, nullptr), saved);

    // A list with no id 0 and a counter of -1 does not hand out 0 a second time.
    const Bytes minusOne = Cat({Header("YumoUPSConfigHeaderVer1.0"), Hex("FFFFFFFF 01000000"),
                                Hex("00000000 05000000 00 00000000")});
    ASSERT_NE(Load(minusOne), nullptr);
    // The counter of -1 would hand out 0 next, which the added root now has, so it is moved on to
    // 0 and the next id is 1. This differs from a file with its own root, where -1 is kept.
    EXPECT_EQ(m_list.GetNextId(), 1u);
}

// Id 0 is the root's: the root is the first group of that id, and a device of id 0 hangs nowhere.
TEST_F(TreeFileTest, TheRootIsTheFirstGroupOfIdZero) {
    const Bytes device0 = Cat({Hex("01000000 00000000 00 00000000 C0A8010A 00"), Zeros(33),
                               Hex("00 00 00000000 00000000 00 00000000 00 00000000 00000000"), Zeros(22),
                               Hex("00000000 00000000 00000000 00 00 00 A100 0000 A2000000 00000000"),
                               Hex("20BF0200 00000000 00 00 00 00 00 00 01000000 00000000"), Zeros(20)});
    // G lists id 0, its own id and the device's, and then 3. Group 3 lists 0 as well. After
    // loading, both links to 0 are gone and only 3 remains under G.
    const Bytes group0 = Hex("00000000 00000000 01 'G' 02000000 00000000 03000000");
    const Bytes group3 = Hex("00000000 03000000 00 01000000 00000000");
    CTreeNode* root =
        Load(Cat({Header("YumoUPSConfigHeaderVer1.0"), Hex("03000000 03000000"), device0, group0, group3}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_strName, "G");
    EXPECT_EQ(root->m_childIds, (std::vector<DWORD>{3}));
    ASSERT_EQ(root->m_children.size(), 1u);
    EXPECT_TRUE(root->m_children[0]->m_children.empty());
    // The device of id 0 is left out of the tree but stays in the list, so it is not lost on the
    // next save.
    EXPECT_EQ(m_list.size(), 3u);

    // Without G there is no group of id 0, so a new root is made. It takes group 3 but not the
    // device, though no kept link leads to either; the list is then the root plus the two nodes
    // read.
    root = Load(Cat({Header("YumoUPSConfigHeaderVer1.0"), Hex("00000000 02000000"), device0, group3}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_strName, "Root");
    EXPECT_FALSE(root->IsDevice());
    EXPECT_EQ(root->m_childIds, (std::vector<DWORD>{3}));
    EXPECT_EQ(m_list.size(), 3u);
    CTreeNode* found = nullptr;
    root->FindNode(0, &found);
    EXPECT_EQ(found, root);
}

TEST_F(TreeFileTest, ACycleInTheFileLoadsAndEnds) {
    // Group 0 lists 1, group 1 lists 2 and 0, group 2 lists 1 and itself. Followed from the root,
    // 0 takes 1 and 1 takes 2; the links back to 0, to 1 and to itself are dropped, so each node
    // has one parent and a walk of the tree ends.
    const Bytes file = Cat({Header("YumoUPSConfigHeaderVer1.0"), Hex("02000000 03000000"),
                            Hex("00000000 00000000 00 01000000 01000000"),
                            Hex("00000000 01000000 00 02000000 02000000 00000000"),
                            Hex("00000000 02000000 00 02000000 01000000 02000000")});
    CTreeNode* root = Load(file);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_children.size(), 1u);
    EXPECT_EQ(Node(1)->m_children.size(), 1u);
    EXPECT_TRUE(Node(2)->m_children.empty());
    int devices = 0, groups = 0;
    root->CountChildren(&devices, &groups);
    EXPECT_EQ(groups, 2);
}

TEST(TreeFilePath, AppDirectoryOfAModulePath) {
    const struct {
        const char* path;
        const char* dir;
    } cases[] = {{"/usr/bin/pembrosk", "/usr/bin/"},
                 {"/pembrosk", "/"},
                 {"pembrosk", "./"},
                 {"./build/app/pembrosk", "./build/app/"},
                 {"/opt/p/", "/opt/p/"}};
    // The directory is everything up to and including the last slash, so a file name can be added
    // directly. A path without a slash gives "./", not an empty text.
    for (const auto& c : cases) EXPECT_EQ(GetAppDirectory(c.path), c.dir) << c.path;
    const CString self = GetModulePath();
    // GetModulePath names the running program, here this test, so the expected name has to follow
    // the name the test is built under.
    EXPECT_EQ(self.substr(self.rfind('/') + 1), "core_tree_file_test");
}

TEST_F(TreeFileTest, TheFileStaysBesideTheProgramWhenItsDirectoryIsWritable) {
    EXPECT_EQ(ChooseTreeFilePath(m_dir + "/", kTreeFileName), m_dir + "/" + kTreeFileName);
    // This holds only if the directory of the test program is writable; otherwise the path would
    // be in the user's data folder.
    EXPECT_EQ(GetTreeFilePath(), GetAppDirectory(GetModulePath()) + kTreeFileName);
}

// A program directory that cannot be written sends the file to the user's data folder, which is made.
// As root every directory is writable, so the check runs in a child that becomes "nobody".
TEST_F(TreeFileTest, UnwritableProgramDirectoryFallsBackToTheUserDataFolder) {
    const std::string app = m_dir + "/app/";
    const std::string xdg = m_dir + "/xdg";
    const std::string home = m_dir + "/home";
    fs::create_directories(app);
    fs::create_directories(xdg);
    fs::create_directories(home);
    const bool root = geteuid() == 0;
    if (root) {
        // mkdtemp makes the directory for its owner alone. "nobody" needs search permission on it
        // to reach the folders inside.
        ASSERT_EQ(chmod(m_dir.c_str(), 0755), 0);
        ASSERT_EQ(chown(xdg.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(home.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(chmod(app.c_str(), 0555), 0);

    // The change of user and of the environment must not reach the other tests, so they happen in
    // a child. It leaves by _exit with a code of its own for each step, which tells the parent
    // what failed, without running the test program's exit handlers.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group goes first: once setuid has given up root, setgid would no longer be allowed.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        if (ChooseTreeFilePath(app, kTreeFileName) != xdg + "/Pembrosk/" + kTreeFileName) _exit(11);
        _UPSConfigHeader h;
        CCAllNodeList list;
        // There is no file yet, so this load supplies the default tree that is then saved.
        LoadTreeFile(ChooseTreeFilePath(app, kTreeFileName), &h, &list, FALSE);
        h.m_strCommunity = "saved";
        if (!SaveTreeFile(ChooseTreeFilePath(app, kTreeFileName), h, &list, nullptr)) _exit(12);
        // A relative XDG_DATA_HOME is ignored; HOME is used.
        setenv("XDG_DATA_HOME", "relative", 1);
        setenv("HOME", home.c_str(), 1);
        if (ChooseTreeFilePath(app, kTreeFileName) != home + "/.local/share/Pembrosk/" + kTreeFileName)
            _exit(13);
        _exit(fs::is_directory(home + "/.local/share/Pembrosk") ? 0 : 14);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(app + kTreeFileName));
    _UPSConfigHeader h;
    CCAllNodeList list;
    // noDefault is TRUE, so a file that was not written gives nullptr here and not a default tree.
    ASSERT_NE(LoadTreeFile(xdg + "/Pembrosk/" + kTreeFileName, &h, &list, TRUE), nullptr);
    EXPECT_EQ(h.m_strCommunity, "saved");
}

// A save that fails half-way (here: the file size limit stops the write, as a full disk would) leaves
// the old file exactly as it was and no temporary file behind.
TEST_F(TreeFileTest, AFailedSaveLeavesTheOldFileIntact) {
    const Bytes old = Version12OfTheSameTree();
    WriteFile(m_path, old);
    ASSERT_EQ(chmod(m_path.c_str(), 0640), 0);
    ASSERT_NE(LoadTreeFile(m_path, &m_header, &m_list, FALSE), nullptr);
    // Fifty device records of well over 100 bytes each push the new file far past the limit set
    // below. They hang under no group, but a save writes the list, not just the linked tree.
    for (int i = 0; i < 50; ++i) {
        CTreeNode* n = new CTreeNode;
        n->m_dwId = m_list.GetNextId();
        n->UpdateIcon(TRUE);
        m_list.AddTail(n);
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Going over the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error that SaveTreeFile can report.
        signal(SIGXFSZ, SIG_IGN);
        // The limit binds only the child. It leaves room for the old content and 100 bytes more,
        // so the write starts well and fails part of the way.
        const rlimit limit{static_cast<rlim_t>(old.size() + 100), static_cast<rlim_t>(old.size() + 100)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
        // Exit code 0 means that the save returned FALSE, as it should; 11 means it claimed
        // success.
        _exit(SaveTreeFile(m_path, m_header, &m_list, nullptr) ? 11 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(m_path), old);
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{kTreeFileName}));

    // No directory to write into: nothing is written, FALSE.
    EXPECT_FALSE(SaveTreeFile(m_dir + "/missing/" + kTreeFileName, m_header, &m_list, nullptr));

    // A save that works replaces the file whole and keeps its permissions.
    ASSERT_TRUE(SaveTreeFile(m_path, m_header, &m_list, nullptr));
    EXPECT_EQ(ReadFile(m_path), Store());
    // 0640 was set before the save. A newly made file would get its mode from the umask, so the
    // mode has to be carried over from the old file.
    EXPECT_EQ(fs::status(m_path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{kTreeFileName}));
}

TEST_F(TreeFileTest, ATreeFileThatIsALinkStaysALink) {
    const std::string target = m_dir + "/real.dat";
    WriteFile(target, {1, 2, 3});
    fs::create_symlink(target, m_path);
    // Renaming a new file over m_path would replace the link itself by a plain file. The save has
    // to go to the file the link points to.
    ASSERT_TRUE(SaveTreeFile(m_path, m_header, &m_list, nullptr));
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_EQ(ReadFile(target), Store());
}

TEST_F(TreeFileTest, SavingStampsEveryDeviceAndWaitsForTheMessageLock) {
    ASSERT_NE(Load(Version10File()), nullptr);
    CTreeNode* dev = Node(2);
    m_clock.SetSeconds(1900000000);
    CCriticalSection msgLock;
    std::atomic<bool> saved{false};
    std::unique_lock<CCriticalSection> held(msgLock);
    // The thread uses local variables by reference, so it must be joined before they go. The check
    // made while it runs is an EXPECT, because an ASSERT would leave the test with the thread
    // unjoined and end the program.
    std::thread saver([&] {
        SaveTreeFile(m_path, m_header, &m_list, &msgLock);
        saved = true;
    });
    // Time enough for a save that ignored the lock to finish and set the flag. The lock is
    // released before the join, or the two threads would wait for each other.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(saved.load());
    held.unlock();
    saver.join();
    EXPECT_TRUE(saved.load());
    EXPECT_EQ(dev->m_pInfo->m_Query.m_tLastReply, 1900000000);
    // The new stamp of 1900000000 is kept in memory only: the file's bytes are the same as for the
    // tree as loaded.
    EXPECT_EQ(ReadFile(m_path), Version12OfTheSameTree());
}

}  // namespace
