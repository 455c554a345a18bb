pembrosk_gtest(webcfg_http_socket_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/http_socket_test.cpp
    LIBS pembrosk_webcfg pembrosk_test_support
    LABELS webcfg
    TIMEOUT 120)

# The program's executable exports the client class.
add_test(NAME HttpSocket.ExportedFromTheExecutable
    COMMAND sh -c "nm -DC --defined-only '$<TARGET_FILE:pembrosk>' | grep -q 'vtable for CHttpSocket' && nm -DC --defined-only '$<TARGET_FILE:pembrosk>' | grep -q 'CHttpSocket::GetField'")
set_tests_properties(HttpSocket.ExportedFromTheExecutable PROPERTIES TIMEOUT 30 LABELS webcfg)
