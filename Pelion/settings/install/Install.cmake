# The camera installation dialogs: the install run, its busy dialog and the model choice.
target_sources(wq_pelion_settings PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InstallRules.cpp ${CMAKE_CURRENT_LIST_DIR}/InstallRules.h
  ${CMAKE_CURRENT_LIST_DIR}/InstallResources.h ${CMAKE_CURRENT_LIST_DIR}/InstallTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstallListRows.h
  ${CMAKE_CURRENT_LIST_DIR}/CDlgCancelBusyControlJr.cpp ${CMAKE_CURRENT_LIST_DIR}/CDlgCancelBusyControlJr.h
  ${CMAKE_CURRENT_LIST_DIR}/CDlgInstallCamBase.cpp ${CMAKE_CURRENT_LIST_DIR}/CDlgInstallCamBase.h
  ${CMAKE_CURRENT_LIST_DIR}/CDlgChangeInstallModel.cpp ${CMAKE_CURRENT_LIST_DIR}/CDlgChangeInstallModel.h
  ${CMAKE_CURRENT_LIST_DIR}/CDlgAutoFindCamera.cpp ${CMAKE_CURRENT_LIST_DIR}/CDlgAutoFindCamera.h
)
target_link_libraries(wq_pelion_settings PUBLIC Lensetup)
# The manual add dialog.
target_sources(wq_pelion_settings PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ManualAddRules.cpp ${CMAKE_CURRENT_LIST_DIR}/ManualAddRules.h
  ${CMAKE_CURRENT_LIST_DIR}/ManualAddResources.h ${CMAKE_CURRENT_LIST_DIR}/InstallTemplatesM.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDlgManualAddCamera.cpp ${CMAKE_CURRENT_LIST_DIR}/CDlgManualAddCamera.h
)
