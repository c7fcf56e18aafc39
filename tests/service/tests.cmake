kal_add_test(tst_assistant LIBS service LABELS gui)
kal_add_test(tst_welcomeabout LIBS service LABELS gui)
kal_add_test(tst_helptopics LIBS service LABELS gui)
kal_add_test(tst_periodman LIBS service LABELS gui)
