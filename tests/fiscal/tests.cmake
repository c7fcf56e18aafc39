kal_add_test(tst_registeremulator LIBS fiscal LABELS unit)
kal_add_test(tst_receiptprinting LIBS fiscal LABELS db)
kal_add_test(tst_fiscalwindows LIBS fiscal LABELS gui)
