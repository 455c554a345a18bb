# The "Configure" sheet, its page conventions and the UPS page, through real widgets.
pembrosk_gtest(cfg_sheet_test SOURCES cfg_sheet_test.cpp ${CMAKE_SOURCE_DIR}/tests/app/qt_sanitizer_suppressions.cpp
    LIBS pembrosk_config Qt6::Test LABELS gui config TIMEOUT 60)
pembrosk_gtest(ups_config_page_test SOURCES ups_config_page_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/app/qt_sanitizer_suppressions.cpp
    LIBS pembrosk_config Qt6::Test LABELS gui config TIMEOUT 60)

# Pictures of the sheet for the documentation (tests/config/screenshot.sh); not a test.
add_executable(cfg_sheet_screenshot cfg_sheet_screenshot.cpp)
target_link_libraries(cfg_sheet_screenshot PRIVATE pembrosk_config)
