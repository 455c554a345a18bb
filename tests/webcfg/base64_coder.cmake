pembrosk_gtest(webcfg_base64_coder_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/base64_coder_test.cpp
    LIBS pembrosk_webcfg
    LABELS webcfg
    TIMEOUT 30)
