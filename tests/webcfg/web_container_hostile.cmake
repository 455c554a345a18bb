# The hidden browser (real engine, offscreen) against hostile agent pages on loopback.
pembrosk_gtest(webcfg_web_container_hostile_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/web_container_hostile_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browser_test_process.cpp
    LIBS pembrosk_browser_sanitizer_options pembrosk_webcfg_browser pembrosk_test_support Qt6::Test Qt6::Widgets Qt6::Network LABELS webcfg browser TIMEOUT 240)
