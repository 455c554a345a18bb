# One settings job with every page of the sheet to three devices, in the real main window with the real
# browser engine against agent web servers on loopback.
pembrosk_gtest(webcfg_settings_all_pages_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_all_pages_test.cpp ${CMAKE_CURRENT_LIST_DIR}/browser_test_process.cpp
    LIBS pembrosk_browser_sanitizer_options pembrosk_app pembrosk_test_support Qt6::Test
    LABELS gui webcfg
    TIMEOUT 240)
