// The hidden browser against hostile agent pages on loopback: pages that lead to a second server (which
// must receive nothing), pages that replace the built-ins a fill script leans on, and pages past a bound or
// their time; after each, the next device of the job is still configured and no renderer is left.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <memory>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/support/agent_web_server.h"
#include "tests/webcfg/browser_test_support.h"
#include "tests/webcfg/ups_settings_fixture.h"
#include "webcfg/ups_filler.h"
#include "webcfg/web_container_host.h"
#include "webcfg/web_container_texts.h"

using testfixtures::AllTicked;
using testpeers::AgentLogEntry;
using testpeers::AgentWebOptions;
using testpeers::AgentWebServer;

namespace {

std::string Address(const AgentWebServer& s) { return "127.0.0.1:" + std::to_string(s.Port()); }

// The UPS plan, with a page script after the battery count's put where a case names one.
CFillPlan UpsPlan(const char* script = nullptr) {
    CFillPlan plan = CUpsFiller::MakePlan(AllTicked());
    if (script) {
        for (CFillPlanRow& r : plan.m_rows)
            if (r.strName == "$numbattery") r.strScript = script;
    }
    return plan;
}

class HostileTest : public ::testing::Test {
protected:
    void SetUp() override {
        BrowserTestApp();
        ASSERT_TRUE(m_honest.Start()) << m_honest.LastError();
    }
    // The next device of the job: an honest agent that must get its page all the same.
    void ExpectHonestConfigured(const HostLog& log, int request, const std::string& what) {
        EXPECT_NE(std::find(log.submitted.begin(), log.submitted.end(), request), log.submitted.end())
            << what;
        const std::vector<AgentLogEntry> posts = Posts(m_honest, "/set/ups");
        ASSERT_FALSE(posts.empty()) << what;
        const auto got = testpeers::FieldsOf(m_honest.Fields("/set/ups"), posts.back().seq);
        EXPECT_EQ(got.find("$numbattery")->second, "16") << what;
    }
    // Every page closed leaves no renderer behind.
    void ExpectNoRenderer(const std::string& what) {
        EXPECT_TRUE(WaitUntil([] { return RendererProcesses() == 0; }, 15000))
            << what << ": " << RendererProcesses() << " renderers left";
    }
    AgentWebServer m_honest;
};

}  // namespace

TEST_F(HostileTest, APageThatLeavesTheDevicesOriginIsClosedUnfilledAndTheNextDeviceIsConfigured) {
    struct Case {
        const char* what;
        const char* file;       // the page file served as ups_property.htm; nullptr: a redirect
        int redirect;           // the redirect's status
        bool otherWantsLogin;   // the second server answers 401 to everything without its login
        const char* rowScript;  // run after the battery count's put
    };
    // clang-format off
    const Case cases[] = {
        {"HTTP 301",                         nullptr,                 301, false, nullptr},
        {"HTTP 302",                         nullptr,                 302, false, nullptr},
        {"HTTP 303",                         nullptr,                 303, false, nullptr},
        {"HTTP 307",                         nullptr,                 307, false, nullptr},
        {"HTTP 302 to a host asking a login", nullptr,                302, true,  nullptr},
        {"location.replace",                 "hostile_replace.htm",     0, false, nullptr},
        {"location.href at load",            "hostile_href.htm",        0, false, nullptr},
        {"meta refresh",                     "hostile_refresh.htm",     0, false, nullptr},
        {"an iframe of another host",        "hostile_iframe.htm",      0, false, nullptr},
        {"a form action of another host",    "hostile_action.htm",      0, false, nullptr},
        {"an action moved by a page script", "hostile_late_action.htm", 0, false, "moved()"},
    };
    // clang-format on
    for (const Case& k : cases) {
        AgentWebServer other, own;
        AgentWebOptions otherOpts, ownOpts;
        if (k.otherWantsLogin) {
            otherOpts.user = "admin";
            otherOpts.password = "other-secret";
        }
        ASSERT_TRUE(other.Start(otherOpts)) << other.LastError();
        ownOpts.user = "operator";
        ownOpts.password = "device-secret";
        ownOpts.other = "http://" + Address(other);
        if (k.file)
            ownOpts.serve["ups_property.htm"] = k.file;
        else
            ownOpts.redirect["ups_property.htm"] = {k.redirect, ownOpts.other + "/ups_property.htm"};
        ASSERT_TRUE(own.Start(ownOpts)) << own.LastError();

        CWebContainerHost host;
        HostLog log(host);
        const int hostile = host.Request(AgentTarget(own, CFGPAGE_UPS, ownOpts, 1), UpsPlan(k.rowScript));
        const int next = host.Request(AgentTarget(m_honest, CFGPAGE_UPS, {}, 2), UpsPlan());
        ASSERT_TRUE(WaitUntil([&] { return log.idle > 0 && host.LivePages() == 0; }, 30000)) << k.what;

        ASSERT_EQ(log.failed, std::vector<int>{hostile}) << k.what;
        EXPECT_EQ(log.texts[0], "ups_property.htm: the page left " + Address(own) + " for " + Address(other))
            << k.what;
        EXPECT_TRUE(other.Requests().empty()) << k.what << ": " << other.Requests().front().raw;
        for (const AgentLogEntry& r : own.Requests())
            EXPECT_EQ(r.path.rfind("/set/", 0), std::string::npos) << k.what << ": " << r.raw;
        ExpectHonestConfigured(log, next, k.what);
    }
    ExpectNoRenderer("pages that left");
}

TEST_F(HostileTest, TheDevicesRowSaysThePageLeftInEachLanguage) {
    struct Case {
        ResLanguage language;
        const char* format;  // %1 the page's address, %2 where it went
    };
    // clang-format off
    const Case cases[] = {
        {ResLanguage::English,            "ups_property.htm: the page left %1 for %2"},
        {ResLanguage::TraditionalChinese, "ups_property.htm：頁面離開了 %1，轉往 %2"},
        {ResLanguage::SimplifiedChinese,  "ups_property.htm：页面离开了 %1，转往 %2"},
    };
    // clang-format on
    AgentWebServer other, own;
    ASSERT_TRUE(other.Start()) << other.LastError();
    AgentWebOptions ownOpts;
    ownOpts.redirect["ups_property.htm"] = {302, "http://" + Address(other) + "/ups_property.htm"};
    ASSERT_TRUE(own.Start(ownOpts)) << own.LastError();
    for (const Case& k : cases) {
        CWebContainerHost host;
        host.SetLanguage(k.language);
        HostLog log(host);
        host.Request(AgentTarget(own, CFGPAGE_UPS, ownOpts), UpsPlan());
        ASSERT_TRUE(WaitUntil([&] { return log.idle > 0; }, 30000)) << k.format;
        ASSERT_EQ(log.texts.size(), 1u) << k.format;
        EXPECT_EQ(QString::fromStdString(log.texts[0]),
                  QString::fromUtf8(k.format).arg(QString::fromStdString(Address(own)),
                                                  QString::fromStdString(Address(other))));
    }
    EXPECT_TRUE(other.Requests().empty());
}

// The Chinese failure texts punctuate as Chinese sentences: full-width marks, never the half-width ones.
TEST(WebContainerTexts, ChineseTextsUseFullWidthPunctuation) {
    const ResText* texts[] = {&CWebContainerTexts::kPageAndReason, &CWebContainerTexts::kLeft,
                              &CWebContainerTexts::kOverDocuments, &CWebContainerTexts::kOverForms,
                              &CWebContainerTexts::kOverElements,  &CWebContainerTexts::kOverSteps,
                              &CWebContainerTexts::kOverResult,    &CWebContainerTexts::kOutOfTime};
    const QRegularExpression halfWidth("[,:;?!()]");
    for (const ResText* t : texts) {
        for (const char* s : {t->zhTW, t->zhCN}) {
            ASSERT_TRUE(s && *s) << t->en;
            EXPECT_FALSE(QString::fromUtf8(s).contains(halfWidth)) << s;
        }
        EXPECT_EQ(QString::fromUtf8(t->en).count('%'), QString::fromUtf8(t->zhTW).count('%')) << t->en;
        EXPECT_EQ(QString::fromUtf8(t->en).count('%'), QString::fromUtf8(t->zhCN).count('%')) << t->en;
    }
}

TEST_F(HostileTest, BuiltInsThePageReplacesDoNotReachTheFill) {
    AgentWebServer own;
    AgentWebOptions o;
    o.serve["ups_property.htm"] = "hostile_builtins.htm";
    ASSERT_TRUE(own.Start(o)) << own.LastError();
    CWebContainerHost host;
    HostLog log(host);
    host.Request(AgentTarget(own, CFGPAGE_UPS, o), UpsPlan());
    ASSERT_TRUE(WaitUntil([&] { return log.idle > 0; }, 30000));
    EXPECT_TRUE(log.failed.empty()) << log.texts.front();
    ASSERT_EQ(log.submitted.size(), 1u);
    // The one form, once, with the plan's values.
    const std::vector<AgentLogEntry> posts = Posts(own, "/set/ups");
    ASSERT_EQ(posts.size(), 1u);
    const auto got = testpeers::FieldsOf(own.Fields("/set/ups"), posts[0].seq);
    EXPECT_EQ(got.find("$numbattery")->second, "16");
    EXPECT_EQ(got.find("$ups_max_temp_c")->second, "45");
    ExpectNoRenderer("replaced built-ins");
}

TEST_F(HostileTest, APagePastABoundOrItsTimeIsClosedAndItsRendererGoes) {
    struct Case {
        const char* file;
        const ResText* text;
        int bound;  // the number in the text; 0: the page's time
    };
    // clang-format off
    const Case cases[] = {
        {"hostile_many_forms.htm",    &CWebContainerTexts::kOverForms,     CWebContainerDlg::kMaxFormsPerDocument},
        {"hostile_many_steps.htm",    &CWebContainerTexts::kOverSteps,     CWebContainerDlg::kMaxSteps},
        {"hostile_many_frames.htm",   &CWebContainerTexts::kOverDocuments, CWebContainerDlg::kMaxDocuments},
        {"hostile_many_elements.htm", &CWebContainerTexts::kOverElements,  CWebContainerDlg::kMaxElementsPerForm},
        {"hostile_busy.htm",          &CWebContainerTexts::kOutOfTime,     0},
    };
    // clang-format on
    for (const Case& k : cases) {
        AgentWebServer own;
        AgentWebOptions o;
        o.serve["ups_property.htm"] = k.file;
        ASSERT_TRUE(own.Start(o)) << own.LastError();
        CWebContainerHost host;
        host.SetLoadLimitMs(3000);
        HostLog log(host);
        const int hostile = host.Request(AgentTarget(own, CFGPAGE_UPS, o, 1), UpsPlan());
        const int next = host.Request(AgentTarget(m_honest, CFGPAGE_UPS, {}, 2), UpsPlan());
        ASSERT_TRUE(WaitUntil([&] { return log.idle > 0 && host.LivePages() == 0; }, 30000)) << k.file;
        ASSERT_EQ(log.failed, std::vector<int>{hostile}) << k.file;
        const QString reason = CWebContainerTexts::In(*k.text, ResLanguage::English);
        const std::string expected =
            "ups_property.htm: " +
            (k.bound ? reason.arg(k.bound) : reason.left(reason.indexOf("%1"))).toStdString();
        EXPECT_EQ(log.texts[0].rfind(expected, 0), 0u) << k.file << ": " << log.texts[0];
        EXPECT_EQ(own.Count("/set/ups") + own.Count("/set/many"), 0) << k.file;
        ExpectHonestConfigured(log, next, k.file);
        ExpectNoRenderer(k.file);
    }
}
