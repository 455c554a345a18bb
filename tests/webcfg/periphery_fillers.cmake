# The fillers of the schedule, time, modem and environment pages, as plans (no browser).
pembrosk_gtest(periphery_fillers_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/periphery_fillers_test.cpp
    LIBS pembrosk_webcfg
    LABELS webcfg
    TIMEOUT 60)
