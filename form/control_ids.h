/* Control numbers of the main window's form: every control that the program
   addresses is named here. Plain preprocessor definitions, read by the resource
   compiler and by C++ code alike; the window's code and the code that fills the
   form both include it. */
#ifndef BUSLENS_FORM_CONTROL_IDS_H
#define BUSLENS_FORM_CONTROL_IDS_H

/* Buttons of the main window (with IDCANCEL for "E&xit" and ID_HELP for "&Help") */
#define IDC_ABOUT 4

/* Top strip */
#define IDC_DEVICE_LIST 1004
#define IDC_VENDOR_NAME 1052
#define IDC_DEVICE_NAME 1053

/* Identity, status and command rows */
#define IDC_VENDOR_ID 1005
#define IDC_DEVICE_ID 1006
#define IDC_STATUS 1007
#define IDC_COMMAND 1008
#define IDC_STATUS_PE 1018
#define IDC_STATUS_SE 1019
#define IDC_STATUS_MA 1020
#define IDC_STATUS_TA 1021
#define IDC_STATUS_SA 1022
#define IDC_STATUS_FAST 1023
#define IDC_STATUS_MED 1024
#define IDC_STATUS_SLOW 1025
#define IDC_STATUS_DP 1026
#define IDC_STATUS_B2B 1027
#define IDC_COMMAND_B2B 1028
#define IDC_COMMAND_SERR 1029
#define IDC_COMMAND_WAIT 1030
#define IDC_COMMAND_PE 1031
#define IDC_COMMAND_VGA 1032
#define IDC_COMMAND_MWI 1033
#define IDC_COMMAND_SPC 1034
#define IDC_COMMAND_MEM 1035
#define IDC_COMMAND_IO 1036
#define IDC_COMMAND_BUSM 1047

/* Class and revision rows */
#define IDC_BASE_CLASS 1010
#define IDC_SUB_CLASS 1011
#define IDC_BASE_CLASS_NAME 1050
#define IDC_SUB_CLASS_NAME 1051
#define IDC_PROG_IF 1048
#define IDC_REVISION_ID 1012
#define IDC_BIST 1013
#define IDC_LATENCY 1014
#define IDC_CACHE_LINE 1015

/* Base address rows: value field, then "I/O", "PreFetch", "32", "1MB", "64" */
#define IDC_BAR0 1016
#define IDC_BAR0_IO 1037
#define IDC_BAR0_PREFETCH 1038
#define IDC_BAR0_32 1039
#define IDC_BAR0_1MB 1040
#define IDC_BAR0_64 1041
#define IDC_BAR1 1017
#define IDC_BAR1_IO 1042
#define IDC_BAR1_PREFETCH 1043
#define IDC_BAR1_32 1044
#define IDC_BAR1_1MB 1045
#define IDC_BAR1_64 1046
#define IDC_BAR2 1071
#define IDC_BAR2_IO 1072
#define IDC_BAR2_PREFETCH 1073
#define IDC_BAR2_32 1074
#define IDC_BAR2_1MB 1075
#define IDC_BAR2_64 1076
#define IDC_BAR3 1077
#define IDC_BAR3_IO 1078
#define IDC_BAR3_PREFETCH 1079
#define IDC_BAR3_32 1080
#define IDC_BAR3_1MB 1081
#define IDC_BAR3_64 1082
#define IDC_BAR4 1083
#define IDC_BAR4_IO 1084
#define IDC_BAR4_PREFETCH 1085
#define IDC_BAR4_32 1086
#define IDC_BAR4_1MB 1087
#define IDC_BAR4_64 1088
#define IDC_BAR5 1089
#define IDC_BAR5_IO 1090
#define IDC_BAR5_PREFETCH 1091
#define IDC_BAR5_32 1092
#define IDC_BAR5_1MB 1093
#define IDC_BAR5_64 1094

/* Reserved words, ROM, grant, latency and interrupt rows */
#define IDC_RESERVED_28 1095
#define IDC_RESERVED_2C 1096
#define IDC_ROM_ADDRESS 1097
#define IDC_ROM_ENABLE 1098
#define IDC_RESERVED_34 1099
#define IDC_RESERVED_38 1100
#define IDC_MIN_GNT 1103
#define IDC_MAX_LAT 1104
#define IDC_INTERRUPT_LINE 1105
#define IDC_INTERRUPT_PIN 1106
#define IDC_PIN_A 1107
#define IDC_PIN_B 1108
#define IDC_PIN_C 1109
#define IDC_PIN_D 1110

/* Hex dump */
#define IDC_HEX_DUMP 1049

#endif
