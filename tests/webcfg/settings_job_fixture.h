// The main window for tests that run "&Settings..." with the real browser engine: English texts, the GL
// contexts shared before the application object is made, and no job left running at the end.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <map>
#include <string>

#include "res/app_resources.h"
#include "tests/app/list_view_fixture.h"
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
};

// The value the agent received for a field, "(missing)" when it received none.
inline std::string ValueOf(const std::multimap<std::string, std::string>& fields, const std::string& name) {
    const auto it = fields.find(name);
    return it == fields.end() ? "(missing)" : it->second;
}
