pembrosk_gtest(webcfg_config_job_host_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_job_host_test.cpp
    LIBS pembrosk_webcfg pembrosk_test_support
    LABELS webcfg
    TIMEOUT 60)
