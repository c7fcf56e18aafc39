kal_add_test(tst_reportframework LIBS reports shell common LABELS gui db)
kal_add_test(tst_panelchoices LIBS reports LABELS db)
kal_add_test(tst_parameterpanels LIBS reports shell common LABELS gui db)
kal_add_test(tst_stockreports LIBS reports common LABELS gui db)
