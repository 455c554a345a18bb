# The schedule, system time, modem and environment pages through their widgets in a real sheet.
pembrosk_gtest(periphery_pages_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/periphery_pages_test.cpp ${CMAKE_SOURCE_DIR}/tests/app/qt_sanitizer_suppressions.cpp
    LIBS pembrosk_config Qt6::Test
    LABELS gui config
    TIMEOUT 120)

# Pictures of the pages for the documentation (not a test): periphery_pages_shot docs en|zh_CN|zh_TW
add_executable(periphery_pages_shot ${CMAKE_CURRENT_LIST_DIR}/periphery_pages_shot.cpp)
target_link_libraries(periphery_pages_shot PRIVATE pembrosk_config)
