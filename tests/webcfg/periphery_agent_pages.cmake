# The schedule, time, modem and environment settings from the sheet's widgets to the agent web server on
# loopback through the real browser engine (offscreen).
if(EXISTS ${CMAKE_SOURCE_DIR}/webcfg/web_container_host.h)
    pembrosk_gtest(periphery_agent_pages_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/periphery_agent_pages_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/browser_test_process.cpp
        LIBS pembrosk_browser_sanitizer_options pembrosk_config pembrosk_webcfg_browser pembrosk_test_support
            Qt6::Test Qt6::Widgets
        LABELS webcfg browser gui
        TIMEOUT 240)
endif()
