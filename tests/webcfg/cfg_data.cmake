pembrosk_gtest(webcfg_cfg_data_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/cfg_data_test.cpp
    LIBS pembrosk_webcfg
    LABELS webcfg
    TIMEOUT 30)
