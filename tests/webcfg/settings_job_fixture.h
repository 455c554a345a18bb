// The main window for tests that run "&Settings..." with the real browser engine: English texts, the GL
// contexts shared before the application object is made, and no job left running at the end.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/cfg_sheet.h"
#include "res/app_resources.h"
#include "tests/app/list_view_fixture.h"
#include "tests/config/config_test_util.h"
#include "tests/config/periphery_sheet_driver.h"
#include "tests/support/agent_web_server.h"
#include "webcfg/cfg_data.h"

class SettingsJobFixture : public listtest::ListViewFixture {
protected:
    void SetUp() override {
        // The browser engine shares the widgets' GL contexts; this must precede the application object.
        if (!QCoreApplication::instance()) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        ListViewFixture::SetUp();
        CAppResources::SetLanguage(ResLanguage::English);
    }
    void TearDown() override {
        ListViewFixture::TearDown();
        EXPECT_FALSE(g_bConfiguring.load()) << "a job outlived the program";
    }

    // The next "Configure" sheet is filled by fill and confirmed; copied receives what its OK copied.
    static void FillNextSheet(std::function<void(CCfgSheet&)> fill, _CfgData& copied) {
        DriveNextModal(
            [fill, &copied](QDialog* dlg) {
                auto* sheet = dynamic_cast<CCfgSheet*>(dlg);
                ASSERT_NE(sheet, nullptr);
                fill(*sheet);
                copied = sheetdriver::Ok(*sheet);
            },
            60000);
    }
};

// The fields of every form the agent's log shows posted to path, in the order they came.
inline std::vector<std::multimap<std::string, std::string>> PostedFields(
    const testpeers::AgentWebServer& agent, const std::vector<testpeers::AgentLogEntry>& log,
    const std::string& path) {
    std::vector<std::multimap<std::string, std::string>> out;
    const std::vector<testpeers::AgentLogEntry> fields = agent.Fields(path);
    for (const testpeers::AgentLogEntry& r : log)
        if (r.method == "POST" && r.path == path) out.push_back(testpeers::FieldsOf(fields, r.seq));
    return out;
}

// The value the agent received for a field, "(missing)" when it received none.
inline std::string ValueOf(const std::multimap<std::string, std::string>& fields, const std::string& name) {
    const auto it = fields.find(name);
    return it == fields.end() ? "(missing)" : it->second;
}
