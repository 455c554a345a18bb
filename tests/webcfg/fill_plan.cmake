# The plan format of the agent pages' form filling (no browser).
pembrosk_gtest(webcfg_fill_plan_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fill_plan_test.cpp LIBS pembrosk_webcfg
    LABELS webcfg TIMEOUT 60)
