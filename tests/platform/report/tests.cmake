# The report engine's tests; tst_kalreport also runs the kalreport command.
set(kal_report_test_sources ${CMAKE_SOURCE_DIR}/src/kalreport/CommonReportFunctions.cpp)
kal_add_test(tst_reportexpression LIBS platform_report common LABELS unit SOURCES ${kal_report_test_sources})
kal_add_test(tst_reporttemplate LIBS platform_report LABELS unit)
kal_add_test(tst_reportrender LIBS platform_report common LABELS unit SOURCES ${kal_report_test_sources})
kal_add_test(tst_kalreport LIBS platform_report LABELS db)
add_dependencies(tst_kalreport kalreport)
