# The UPS page's field table and the page kinds' plans (no browser).
pembrosk_gtest(webcfg_ups_filler_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ups_filler_test.cpp LIBS pembrosk_webcfg
    LABELS webcfg TIMEOUT 60)
