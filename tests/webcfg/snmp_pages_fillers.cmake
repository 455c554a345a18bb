# The SNMP, e-mail, SMS and events pages' field tables turned into plans (no browser).
pembrosk_gtest(webcfg_snmp_pages_fillers_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/snmp_pages_fillers_test.cpp
    LIBS pembrosk_webcfg LABELS webcfg TIMEOUT 60)
