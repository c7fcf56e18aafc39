# The report engine's tests; tst_kalreport also runs the kalreport command.
kal_add_test(tst_reportexpression LIBS platform_report common reports LABELS unit)
kal_add_test(tst_reporttemplate LIBS platform_report LABELS unit)
kal_add_test(tst_reportrender LIBS platform_report common reports LABELS unit)
kal_add_test(tst_kalreport LIBS platform_report LABELS db)
add_dependencies(tst_kalreport kalreport)
kal_add_test(tst_reportpreview LIBS platform_report LABELS gui)
kal_add_test(tst_reportdesigner LIBS platform_report LABELS gui)
