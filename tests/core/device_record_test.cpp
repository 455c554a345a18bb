// Device record: defaults, the two layouts of the readings block, the flag rules and the part records'
// tree-file encodings and side effects.
#include "core/device_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/tick.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Compares the device record and its parts with fixed values and with byte images put together by
// hand. PutDword, PutWord and PutText append one field each, low byte first for numbers, and
// SnmpRecord uses them to make a whole access record. The same Serialize method loads or stores,
// depending on whether the archive was built over existing bytes or over an empty vector to fill.
// Tests that check times use ClockFixture, which puts a clock set by hand in place of the usual
// one.
void PutDword(Bytes& b, DWORD v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Two bytes, low one first: 1161 is 0x0489 and is written as 89 04.
void PutWord(Bytes& b, WORD v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// One length byte, then the characters without a closing zero: "public" becomes 6 and six letters.
// The length is cut to a byte, so 256 characters would give a length of 0.
void PutText(Bytes& b, const std::string& s) {  // short texts only
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

// An SNMP access record as the tree file holds it.
Bytes SnmpRecord(DWORD interval) {
    Bytes b;
    // Written low byte first this gives C0 A8 01 0A, which are 192, 168, 1 and 10 in the order of
    // the address.
    PutDword(b, 0x0A01A8C0);  // 192.168.1.10
    PutText(b, "public");
    PutText(b, "192.168.1.10");
    PutText(b, "ups-a");
    // The port and the display mode take two bytes each. The trap port, last poll, interval and
    // host name flag that follow take four each, which makes 50 bytes for the whole record.
    PutWord(b, 1161);
    PutWord(b, 1);
    PutDword(b, 1162);
    PutDword(b, 777);
    PutDword(b, interval);
    PutDword(b, 1);
    return b;
}

// Replaces the tick source for one test. TearDown takes the pointer out again before m_clock is
// destroyed with the fixture.
class ClockFixture : public ::testing::Test {
protected:
    void SetUp() override { SetTickSource(&m_clock); }
    void TearDown() override { SetTickSource(nullptr); }
    // The second number is the time in seconds, the one that reply times are compared with.
    CSteppedClock m_clock{5000, 1800000000};
};

TEST(DeviceRecord, NewRecordHasTheDocumentedDefaults) {
    _CSmartUPSINF r;
    EXPECT_EQ(r.m_strProgress, "Ready");
    EXPECT_EQ(r.m_nWebPort, 80);
    EXPECT_EQ(r.m_strWebUser, "");
    EXPECT_EQ(r.m_strWebPassword, "");
    EXPECT_EQ(r.m_nFamily, 0);
    EXPECT_EQ(r.m_nPollCount, 0);
    EXPECT_FALSE(r.IsUpsLost());

    // A new record is not connected, yet output, battery and status report OK. These three
    // therefore do not tell whether a device has ever answered.
    EXPECT_FALSE(r.m_Status.IsConnected());
    EXPECT_TRUE(r.m_Status.IsOutputOk());
    EXPECT_TRUE(r.m_Status.IsBatteryOk());
    EXPECT_TRUE(r.m_Status.IsStatusOk());
    EXPECT_EQ(r.m_Status.GetState(), UIS_UNIDENTIFIED);
    EXPECT_EQ(r.m_Status.m_hIcon, nullptr);
    EXPECT_EQ(r.m_Status.m_hIconHighlight, nullptr);
    for (int n : {r.m_Status.m_nOid7_2_1, r.m_Status.m_nAgentUpTime, r.m_Status.m_nOid5_2_11,
                  r.m_Status.m_nOid5_2_10, r.m_Status.m_nOid7_2_3})
        EXPECT_EQ(n, 0);
    for (int p = 0; p < CUPSStatus::kReadingPlaces; ++p) EXPECT_EQ(r.m_Status.GetInt(p), 0) << p;
    for (float f : {r.m_fEnvTemperature, r.m_fOid13409_1_2_3, r.m_fOid13409_1_2_2, r.m_fOid13409_1_1_8,
                    r.m_fOid13409_1_1_9, r.m_fOid13409_1_1_10})
        EXPECT_EQ(f, 0.0f);
    for (int n : {r.m_nInputType, r.m_nEnvHumidity, r.m_nOid13409_1_2_5, r.m_nOid13409_1_2_4,
                  r.m_Rating.m_nOid5_2_1, r.m_Rating.m_nOid2_2_6, r.m_Rating.m_nConfigInputFreq})
        EXPECT_EQ(n, 0);

    // The flag starts as true although the model is empty; UpdateModelFlag would turn it to 0 for
    // an empty model. The start value holds until that method is called.
    EXPECT_TRUE(r.m_BasicInfo.m_bModelFlag);
    EXPECT_FALSE(r.m_BasicInfo.m_bThreePhase);
    EXPECT_EQ(r.m_BasicInfo.m_pParentNode, nullptr);
    EXPECT_EQ(r.m_BasicInfo.m_dwNodeId, 0u);
    for (const CString* t :
         {&r.m_BasicInfo.m_strManufacturer, &r.m_BasicInfo.m_strOid1_2_1, &r.m_BasicInfo.m_strSysName,
          &r.m_BasicInfo.m_strSysLocation, &r.m_BasicInfo.m_strSysContact, &r.m_BasicInfo.m_strModel})
        EXPECT_EQ(*t, "");
    EXPECT_EQ(r.m_EmailSender.m_dwIP, 0u);
    EXPECT_EQ(r.m_EmailSender.m_strMailRowC[CEmailSender::kRows - 1], "");
    EXPECT_EQ(r.m_EmailSender.m_dwMail4, 0u);
    EXPECT_EQ(r.m_SmsSender.m_dwIP, 0u);
    EXPECT_EQ(r.m_SmsSender.m_dwSms2, 0u);
    const DWORD settings[5] = {1, 1, 0, 0, 5};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.m_BasicInfo.m_dwSettings[i], settings[i]);

    const CSnmpQuery& q = r.m_Query;
    EXPECT_EQ(q.m_strCommunity, "vormed");
    EXPECT_EQ(q.m_strAddress, "255.255.255.255");
    EXPECT_EQ(q.m_wPort, 161);
    EXPECT_EQ(q.m_dwTrapPort, 162u);
    // Milliseconds: 180000 is 180 seconds, the number the start phases below are counted in.
    EXPECT_EQ(q.m_dwInterval, 180000u);
    EXPECT_EQ(q.m_nPhase, 0);
    EXPECT_EQ(q.m_nQuickTicks, 0);
    EXPECT_EQ(q.m_dwIP, 0u);
    EXPECT_EQ(q.m_dwLastPoll, 0u);
    EXPECT_FALSE(q.m_bUseHostName);
    EXPECT_EQ(q.m_strHostName, "");
    EXPECT_EQ(q.m_wDisplayMode, 0);
    EXPECT_FALSE(q.IsBroadcast());
    CSnmpQuery marked;
    EXPECT_EQ(marked.SetBroadcast(), 0);
    EXPECT_TRUE(marked.IsBroadcast());

    CTestSchedule s;
    EXPECT_EQ(s.m_time, 0);
    EXPECT_EQ(s.m_dwFlag, 1u);
    EXPECT_EQ(s.m_dwValue, 0u);
}

TEST_F(ClockFixture, QueryIsStampedWithTheTimeOfConstruction) {
    CSnmpQuery q;
    EXPECT_EQ(q.m_tLastReply, 1800000000);
}

TEST(DeviceRecord, UpdateModelFlagWantsAnUpperCaseI) {
    const struct {
        const char* model;
        BOOL flag;
    } cases[] = {{"I", 1}, {"Intelligent 3000", 1}, {"intelligent", 0}, {"Smart I", 0}, {" I", 0}, {"", 0}};
    for (const auto& c : cases) {
        CUPSBasicInfo info;
        // Starts from the opposite of the expected result, so an update that did nothing would
        // fail in every case.
        info.m_bModelFlag = !c.flag;
        info.m_strModel = c.model;
        info.UpdateModelFlag();
        EXPECT_EQ(info.m_bModelFlag, c.flag) << '"' << c.model << '"';
    }
}

TEST(DeviceRecord, ReadingsBlockIsOneAreaInTwoLayouts) {
    CUPSStatus s;
    s.SetFloat(SP_INPUT_VOLTAGE, 1.0f);
    // Both names mean the same place in the block. The float 1.0 has the bit pattern 0x3F800000,
    // and that is what the integer layout reads there.
    EXPECT_EQ(s.GetInt(TP_OID8_2_2), 0x3F800000);
    EXPECT_FLOAT_EQ(s.InputVoltage(), 1.0f);

    // The self-test flag shares its place with the three-phase battery capacity: 97 written as
    // capacity reads as a failed test, and clearing the flag sets the capacity to 0. Code must
    // know the layout of the device before it uses either name.
    s.SetInt(TP_BATTERY_CAPACITY, 97);
    EXPECT_EQ(s.SelfTestFailed(), 97);
    s.SetSelfTestFailed(FALSE);
    EXPECT_EQ(s.GetInt(TP_BATTERY_CAPACITY), 0);

    s.SetInt(TP_OUTPUT_STATUS, -3);
    // The output status is the last place of the block; the next index is outside and throws
    // instead of reading on.
    EXPECT_EQ(s.GetInt(CUPSStatus::kReadingPlaces - 1), -3);
    EXPECT_THROW(s.GetInt(CUPSStatus::kReadingPlaces), std::out_of_range);

    s.ClearReadings();
    for (int p = 0; p < CUPSStatus::kReadingPlaces; ++p) EXPECT_EQ(s.GetInt(p), 0) << p;
}

TEST(DeviceRecord, HasNoUpsReadings) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int family;
        BOOL threePhase;
        BOOL modelFlag;
        int place;  // -1: every reading 0
        float f;    // single-phase value put at place
        int n;      // three-phase value put at place
        BOOL expected;
    };
    // The answer can be TRUE only for family 0. A single-phase device also needs model flag 1,
    // while a three-phase one ignores that flag. Output voltage alone does not count as a reading
    // in either layout. Minus zero equals 0 and counts as none, but NaN differs from 0 and counts
    // as a reading.
    const Case cases[] = {
        {"13409 agent without readings", 1, 0, 1, -1, 0, 0, FALSE},
        {"13409 three-phase without readings", 1, 1, 1, -1, 0, 0, FALSE},
        {"reduced model without readings", 0, 0, 0, -1, 0, 0, FALSE},
        {"single-phase without readings", 0, 0, 1, -1, 0, 0, TRUE},
        {"single-phase, only output voltage", 0, 0, 1, SP_OUTPUT_VOLTAGE, 230, 0, TRUE},
        {"single-phase, minus zero", 0, 0, 1, SP_INPUT_VOLTAGE, -0.0f, 0, TRUE},
        {"single-phase with input voltage", 0, 0, 1, SP_INPUT_VOLTAGE, 229.5f, 0, FALSE},
        {"single-phase with battery voltage", 0, 0, 1, SP_BATTERY_VOLTAGE, 27.1f, 0, FALSE},
        {"single-phase with temperature", 0, 0, 1, SP_TEMPERATURE, 0.1f, 0, FALSE},
        {"single-phase with 3.2.4", 0, 0, 1, SP_OID3_2_4, 50, 0, FALSE},
        {"single-phase NaN", 0, 0, 1, SP_TEMPERATURE, nan, 0, FALSE},
        {"three-phase without readings", 0, 1, 1, -1, 0, 0, TRUE},
        {"three-phase, model flag 0", 0, 1, 0, -1, 0, 0, TRUE},
        {"three-phase, only output voltage", 0, 1, 1, TP_OUTPUT_VOLTAGE1, 0, 2300, TRUE},
        {"three-phase with 8.2.2", 0, 1, 1, TP_OID8_2_2, 0, 1, FALSE},
        {"three-phase with 8.2.3", 0, 1, 1, TP_OID8_2_3, 0, 1, FALSE},
        {"three-phase with 8.2.4", 0, 1, 1, TP_OID8_2_4, 0, 1, FALSE},
        {"three-phase with 8.1.1", 0, 1, 1, TP_OID8_1_1, 0, -1, FALSE},
        {"three-phase with 8.1.3", 0, 1, 1, TP_OID8_1_3, 0, 1, FALSE},
    };
    for (const Case& c : cases) {
        _CSmartUPSINF r;
        r.m_nFamily = c.family;
        r.m_BasicInfo.m_bThreePhase = c.threePhase;
        r.m_BasicInfo.m_bModelFlag = c.modelFlag;
        // With place -1 the record keeps the zeros it was built with.
        if (c.place >= 0) {
            // The setter must match the layout, since the same place holds a float for
            // single-phase and an integer for three-phase devices.
            if (c.threePhase)
                r.m_Status.SetInt(c.place, c.n);
            else
                r.m_Status.SetFloat(c.place, c.f);
        }
        EXPECT_EQ(r.HasNoUpsReadings(), c.expected) << c.what;
    }
}

TEST(DeviceRecord, LosingTheConnectionForgetsTheIdentification) {
    CUPSStatus s;
    // The state is set before the connection and survives SetConnected(TRUE). Only the change to
    // FALSE puts it back to unidentified, so a returning device has to be identified again.
    s.SetState(UIS_THREE_PHASE);
    s.SetConnected(TRUE);
    EXPECT_TRUE(s.IsConnected());
    EXPECT_EQ(s.GetState(), UIS_THREE_PHASE);
    s.SetConnected(FALSE);
    EXPECT_FALSE(s.IsConnected());
    EXPECT_EQ(s.GetState(), UIS_UNIDENTIFIED);
}

TEST(DeviceRecord, StatusOkForEveryThirteen409Agent) {
    _CSmartUPSINF r;
    EXPECT_TRUE(r.IsStatusOk());
    r.m_Status.SetStatusOk(FALSE);
    EXPECT_FALSE(r.IsStatusOk());
    // With family 1 the record answers TRUE although the flag in m_Status is still FALSE; the flag
    // matters for family 0 only.
    r.m_nFamily = 1;
    EXPECT_TRUE(r.IsStatusOk());
}

TEST_F(ClockFixture, SnmpAccessRecordLoadsItsFieldsPhaseAndReplyTime) {
    const Bytes bytes = SnmpRecord(180000);
    CSnmpQuery q;
    // The clock moves on after the query was built, so the reply time checked below can only come
    // from loading.
    m_clock.SetSeconds(1900000000);
    CArchive in(bytes.data(), bytes.size());
    q.Serialize(in);
    // Nothing may be left over, since in the tree file the next record begins right behind this
    // one.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(q.m_dwIP, 0x0A01A8C0u);
    EXPECT_EQ(q.m_strCommunity, "public");
    EXPECT_EQ(q.m_strAddress, "192.168.1.10");
    EXPECT_EQ(q.m_strHostName, "ups-a");
    EXPECT_EQ(q.m_wPort, 1161);
    EXPECT_EQ(q.m_wDisplayMode, 1);
    EXPECT_EQ(q.m_dwTrapPort, 1162u);
    EXPECT_EQ(q.m_dwLastPoll, 777u);
    EXPECT_EQ(q.m_dwInterval, 180000u);
    EXPECT_TRUE(q.m_bUseHostName);
    // 180000 ms are 180 seconds, and the phase is the number of queries built so far modulo 180.
    EXPECT_EQ(q.m_nPhase, static_cast<int>(CSnmpQuery::GetInstanceCount() % 180));
    EXPECT_EQ(q.m_tLastReply, 1900000000);

    // Storing writes the same bytes back and also counts as a reply.
    m_clock.SetSeconds(1900000500);
    Bytes out;
    CArchive ar(&out);
    q.Serialize(ar);
    EXPECT_EQ(out, bytes);
    EXPECT_EQ(q.m_tLastReply, 1900000500);
}

TEST(DeviceRecord, DevicesLoadedInARowGetConsecutivePhases) {
    const Bytes bytes = SnmpRecord(180000);
    std::vector<int> phases;
    for (int i = 0; i < 3; ++i) {
        // Each record builds one query and so raises the instance count by one, which moves the
        // phase on by one. The modulo in the check covers the step from 179 back to 0.
        _CSmartUPSINF r;
        CArchive in(bytes.data(), bytes.size());
        r.m_Query.Serialize(in);
        phases.push_back(r.m_Query.m_nPhase);
    }
    for (int i = 1; i < 3; ++i) EXPECT_EQ(phases[i], (phases[i - 1] + 1) % 180) << i;
}

// An interval below one second (damaged file) gives phase 0; the interval itself is kept as stored,
// so the file is written back unchanged.
TEST(DeviceRecord, IntervalBelowOneSecondGivesNoStartDelay) {
    // Whole seconds are interval / 1000, which is 0 for all three values. A modulo by 0 must not
    // happen, so the phase is set to 0 instead.
    for (DWORD interval : {0u, 1u, 999u}) {
        const Bytes bytes = SnmpRecord(interval);
        // Three queries in a row have three different instance counts, so a phase of 0 each time
        // is no coincidence.
        for (int i = 0; i < 3; ++i) {
            CSnmpQuery q;
            CArchive in(bytes.data(), bytes.size());
            ASSERT_NO_THROW(q.Serialize(in));
            EXPECT_EQ(q.m_nPhase, 0) << interval;
            EXPECT_EQ(q.m_dwInterval, interval);
        }
    }
    // 1999 / 1000 is 1, and every count modulo 1 is 0.
    EXPECT_EQ(CSnmpQuery::StartPhase(1999), 0);
    const unsigned before = CSnmpQuery::GetInstanceCount();
    CSnmpQuery q;
    EXPECT_EQ(CSnmpQuery::GetInstanceCount(), before + 1);
    // 7000 ms give 7 seconds, so the phase is the count modulo 7. The largest interval, 4294967295
    // ms, gives 4294967 seconds and must not turn negative on the way.
    EXPECT_EQ(CSnmpQuery::StartPhase(7000), static_cast<int>((before + 1) % 7));
    EXPECT_EQ(CSnmpQuery::StartPhase(0xFFFFFFFF), static_cast<int>((before + 1) % 4294967u));
}

// The part records in the order the tree file gives them, checked byte for byte.
TEST(DeviceRecord, PartRecordsHaveTheirFileEncoding) {
    CUPSBasicInfo info;
    info.m_strManufacturer = "M";
    info.m_strOid1_2_1 = "O";
    info.m_strSysName = "N";
    info.m_strSysLocation = "L";
    info.m_strSysContact = "C";
    info.m_strModel = "Mo";
    info.m_bModelFlag = 0;
    info.m_bThreePhase = 1;
    // The last value has just its top bit set, which shows that all 32 bits survive storing and
    // loading.
    const DWORD settings[5] = {9, 8, 7, 6, 0x80000000};
    for (int i = 0; i < 5; ++i) info.m_dwSettings[i] = settings[i];
    Bytes want;
    for (const char* t : {"M", "O", "N", "L", "C", "Mo"}) PutText(want, t);
    // The model flag comes before the three-phase flag. They were given different values, so
    // swapping them would be noticed.
    PutDword(want, 0);
    PutDword(want, 1);
    for (DWORD d : settings) PutDword(want, d);
    Bytes got;
    CArchive out(&got);
    info.Serialize(out);
    EXPECT_EQ(got, want);
    CUPSBasicInfo back;
    CArchive in(got.data(), got.size());
    back.Serialize(in);
    EXPECT_EQ(back.m_strOid1_2_1, "O");
    EXPECT_EQ(back.m_strModel, "Mo");
    EXPECT_EQ(back.m_bThreePhase, 1);
    EXPECT_EQ(back.m_dwSettings[4], 0x80000000u);

    CEmailSender mail;
    mail.m_dwIP = 1;
    mail.m_strMail0 = "z";
    // Each field gets its own text or number, so two fields stored in the wrong order make the
    // bytes differ.
    for (int i = 0; i < CEmailSender::kRows; ++i) {
        mail.m_strMailRowA[i] = "a" + std::to_string(i);
        mail.m_strMailRowB[i] = "b" + std::to_string(i);
        mail.m_strMailRowC[i] = "c" + std::to_string(i);
    }
    mail.m_strMail1 = "1";
    mail.m_strMail2 = "2";
    mail.m_strMail3 = "3";
    mail.m_strMail4 = "4";
    mail.m_dwMail1 = 11;
    mail.m_dwMail2 = 12;
    mail.m_dwMail3 = 13;
    mail.m_dwMail4 = 14;
    want.clear();
    PutDword(want, 1);
    PutText(want, "z");
    // The rows are stored one after the other, A, B and C of row 0, then of row 1, and not column
    // by column. The 11 is written out here, so a changed kRows would fail against the file
    // layout.
    for (int i = 0; i < 11; ++i)
        for (const char* p : {"a", "b", "c"}) PutText(want, p + std::to_string(i));
    // From here the order does not follow the names: texts 1 and 2, numbers 1 and 2, text 4,
    // number 3, text 3, number 4. Existing files depend on exactly this sequence.
    PutText(want, "1");
    PutText(want, "2");
    PutDword(want, 11);
    PutDword(want, 12);
    PutText(want, "4");
    PutDword(want, 13);
    PutText(want, "3");
    PutDword(want, 14);
    got.clear();
    CArchive out2(&got);
    mail.Serialize(out2);
    EXPECT_EQ(got, want);
    CEmailSender mailBack;
    CArchive in2(got.data(), got.size());
    mailBack.Serialize(in2);
    EXPECT_EQ(mailBack.m_strMail3, "3");
    EXPECT_EQ(mailBack.m_strMailRowC[10], "c10");
    EXPECT_EQ(mailBack.m_dwMail4, 14u);

    CSmsSender sms;
    sms.m_dwSms0 = 5;
    sms.m_dwIP = 0x01020304;  // not stored
    for (int i = 0; i < CSmsSender::kRows; ++i) {
        sms.m_strSmsRowA[i] = "p" + std::to_string(i);
        sms.m_strSmsRowB[i] = "q" + std::to_string(i);
    }
    sms.m_dwSms1 = 6;
    sms.m_dwSms2 = 7;
    want.clear();
    PutDword(want, 5);
    for (int i = 0; i < 11; ++i)
        for (const char* p : {"p", "q"}) PutText(want, p + std::to_string(i));
    PutDword(want, 6);
    PutDword(want, 7);
    got.clear();
    CArchive out3(&got);
    sms.Serialize(out3);
    EXPECT_EQ(got, want);

    CTestSchedule sched;
    // A negative time shows that the sign is carried through all eight bytes.
    sched.m_time = -2;
    sched.m_dwFlag = 0;
    sched.m_dwValue = 3;
    // 20 bytes: four leading ones, then -2 in eight bytes as FE and seven times FF, then the flag
    // 0 and the value 3 in four bytes each.
    want = {0x0A, 0x00, 0x00, 0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
            0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00};
    got.clear();
    CArchive out4(&got);
    sched.Serialize(out4);
    EXPECT_EQ(got, want);
    CTestSchedule schedBack;
    CArchive in4(got.data(), got.size());
    schedBack.Serialize(in4);
    EXPECT_EQ(schedBack.m_time, -2);
    EXPECT_EQ(schedBack.m_dwFlag, 0u);
    EXPECT_EQ(schedBack.m_dwValue, 3u);

    CUPSStatus status;
    status.SetConnected(TRUE);
    got.clear();
    CArchive out5(&got);
    status.Serialize(out5);
    // Just the connection flag is stored, as four bytes; readings and state are not part of the
    // file.
    EXPECT_EQ(got, (Bytes{1, 0, 0, 0}));
    CUPSRatingInfo rating;
    rating.m_nOid5_2_1 = -1;
    rating.m_nConfigInputFreq = 50;
    got.clear();
    CArchive out6(&got);
    rating.Serialize(out6);
    // Three integers of four bytes, the middle one left at 0. -1 is stored as four times FF.
    EXPECT_EQ(got, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 50, 0, 0, 0}));
}

TEST(DeviceRecord, ShortRecordFailsWithAnArchiveError) {
    Bytes bytes = SnmpRecord(180000);
    // Takes one byte off the final four-byte field, so everything before it still loads and the
    // error has to come from the last read.
    bytes.pop_back();
    CSnmpQuery q;
    CArchive in(bytes.data(), bytes.size());
    EXPECT_THROW(q.Serialize(in), CArchiveException);
}

}  // namespace
